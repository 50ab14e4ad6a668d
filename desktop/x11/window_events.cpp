// SPDX-License-Identifier: MIT
#include "desktop/x11/window_events.h"

#include <xcb/xcb.h>

namespace kestrix::desktop {

// Checks the event's type name before casting the untyped pointer, then matches a destroy notice
// to the window.
bool IsWindowDestroyed(const QByteArray& eventType, const void* message, WId window) {
    if (eventType != "xcb_generic_event_t" || window == 0) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The mask drops the flag for events sent by a client: 0x91 becomes 0x11, still a destroy
    // notice.
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) {
        return false;
    }
    return static_cast<const xcb_destroy_notify_event_t*>(message)->window == window;
}

}  // namespace kestrix::desktop
