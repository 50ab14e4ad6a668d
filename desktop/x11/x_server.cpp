// SPDX-License-Identifier: MIT
#include "desktop/x11/x_server.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <xcb/xcb.h>

namespace kestrix::desktop {

XServerReply AskXServer(const std::string& display, std::chrono::milliseconds patience) {
    // xcb_connect has no limit of its own: it waits on a thread that may be left behind, and
    // whatever it shares with this one lives as long as either of them.
    struct Answer {
        std::mutex Lock;
        std::condition_variable Arrived;
        std::optional<bool> Connected;
    };
    const auto answer = std::make_shared<Answer>();
    std::thread([answer, display] {
        xcb_connection_t* connection =
            xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
        // xcb_connect never returns null; a failed connection reports its error instead.
        const bool connected = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        const std::scoped_lock lock(answer->Lock);
        answer->Connected = connected;
        answer->Arrived.notify_all();
    }).detach();
    std::unique_lock lock(answer->Lock);
    if (!answer->Arrived.wait_for(lock, patience, [&] { return answer->Connected.has_value(); })) {
        return XServerReply::Silent;
    }
    return *answer->Connected ? XServerReply::Answers : XServerReply::Refuses;
}

}  // namespace kestrix::desktop
