// SPDX-License-Identifier: MIT
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/un.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/clipboard/x11_selection_reader.h"

namespace kestrix::platform {
namespace {

// A local socket's address as the kernel reports the peer: abstract names start with a NUL.
std::optional<std::string> NameOfLocal(std::string_view path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must fit in sun_path, since copy stops at the path's own length and not at the
    // array's end.
    path.copy(address.sun_path, path.size());
    // The length covers exactly the bytes of the path and adds no terminator. The abstract name of
    // X7 gives 18 path bytes, its leading NUL included, and a case that wants a trailing NUL must
    // put it into the view itself.
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    return XDisplayNameOfPeer(reinterpret_cast<const sockaddr*>(&address), size);
}

std::optional<std::string> NameOfInternet(const char* host, std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_EQ(inet_pton(AF_INET, host, &address.sin_addr), 1);
    return XDisplayNameOfPeer(reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

TEST(XDisplayName, NamesTheServerAtTheOtherEndOfTheToolkitsConnection) {
    using namespace std::string_view_literals;
    struct Case {
        const char* Name;
        std::optional<std::string> Got;
        std::optional<std::string> Expected;
    };
    // The sv suffix keeps the NULs inside a literal; without it the first path would end at its
    // leading NUL and arrive empty. Over TCP the display number is the port less 6000, so 6010
    // gives 10 and 6000 gives 0, while 22 lies below the range and gives no name.
    const Case cases[] = {
        {"the abstract socket", NameOfLocal("\0/tmp/.X11-unix/X7"sv), ":7"},
        {"the socket file", NameOfLocal("/tmp/.X11-unix/X12"), ":12"},
        {"a socket file with its NUL", NameOfLocal("/tmp/.X11-unix/X0\0"sv), ":0"},
        {"another socket", NameOfLocal("/run/user/1000/bus"), std::nullopt},
        {"no number", NameOfLocal("/tmp/.X11-unix/X"), std::nullopt},
        {"not a number", NameOfLocal("/tmp/.X11-unix/X1a"), std::nullopt},
        {"over TCP", NameOfInternet("127.0.0.1", 6010), "127.0.0.1:10"},
        {"over TCP, display 0", NameOfInternet("192.168.1.5", 6000), "192.168.1.5:0"},
        {"a port below the X servers'", NameOfInternet("127.0.0.1", 22), std::nullopt},
        {"nothing", XDisplayNameOfPeer(nullptr, 0), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Got, c.Expected);
    }
}

}  // namespace
}  // namespace kestrix::platform
