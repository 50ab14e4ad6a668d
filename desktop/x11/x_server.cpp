// SPDX-License-Identifier: MIT
#include "desktop/x11/x_server.h"

#include <memory>

#include <xcb/xcb.h>

#include "desktop/threads.h"

namespace kestrix::desktop {

XServerReply AskXServer(const std::string& display, std::chrono::milliseconds patience) {
    // xcb_connect has no limit of its own: it waits on a thread that may be left behind, and
    // the answer it writes lives as long as either of them.
    const auto connected = std::make_shared<bool>(false);
    LeavableThread asking("kestrix-xprobe", [connected, display] {
        xcb_connection_t* connection =
            xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
        // xcb_connect never returns null; a failed connection reports its error instead.
        *connected = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
    });
    // Joined, the thread has written its answer; left, it never will for anybody who reads.
    if (!asking.LeaveWithin(patience)) {
        return XServerReply::Silent;
    }
    return *connected ? XServerReply::Answers : XServerReply::Refuses;
}

}  // namespace kestrix::desktop
