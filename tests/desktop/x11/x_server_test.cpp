// SPDX-License-Identifier: MIT
#include "desktop/x11/x_server.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <string>

#include <gtest/gtest.h>

namespace kestrix::desktop {
namespace {

using Reply = XServerReply;

// A socket where an X server would listen, which takes connections and never answers them, as
// a stopped X server does.
class SilentXServer {
public:
    SilentXServer() {
        // The process id picks the first number to try, so that test programs running at once
        // seldom compete for one: id 12345 starts at 60345.
        for (int number = 60000 + static_cast<int>(getpid() % 4000); number < 65000; ++number) {
            socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
            // The abstract name that the X library tries first.
            name.copy(address.sun_path + 1, name.size());
            // An abstract name is as long as the size says, zeros included, so the size stops at
            // the last digit: 2 + 1 + 21 = 24 bytes for X60345.
            const auto size =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            // Binding fails when the number is taken, and the loop tries the next. Once listening,
            // the kernel completes connections by itself, with no accept here.
            if (bind(socket_, reinterpret_cast<const sockaddr*>(&address), size) == 0 &&
                listen(socket_, 4) == 0) {
                display_ = ":" + std::to_string(number);
                return;
            }
            close(socket_);
        }
        // The last descriptor is closed already; -1 keeps the destructor from closing it again.
        socket_ = -1;
    }
    ~SilentXServer() {
        if (socket_ >= 0) {
            close(socket_);
        }
    }
    SilentXServer(const SilentXServer&) = delete;
    SilentXServer& operator=(const SilentXServer&) = delete;

    const std::string& Display() const { return display_; }

private:
    int socket_ = -1;
    std::string display_;
};

TEST(WindowSystem, AskingTheXServerEndsWithinItsPatience) {
    // The loop above stops at 64999, so no SilentXServer ever holds 65000.
    EXPECT_EQ(AskXServer(":65000", std::chrono::seconds(5)), Reply::Refuses);
    EXPECT_EQ(AskXServer("no-such-host.invalid:0", std::chrono::seconds(5)), Reply::Refuses);
    const SilentXServer silent;
    ASSERT_FALSE(silent.Display().empty());
    EXPECT_EQ(AskXServer(silent.Display(), std::chrono::milliseconds(200)), Reply::Silent);
}

}  // namespace
}  // namespace kestrix::desktop
