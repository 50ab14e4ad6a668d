// SPDX-License-Identifier: MIT
#pragma once

#include <qwindowdefs.h>
#include <QByteArray>

namespace kestrix::desktop {

// Whether a native event, as the toolkit's X11 platform hands it to an event filter, tells that
// the X server destroyed the window with the given id. False for every other event, and for
// events of other window systems.
bool IsWindowDestroyed(const QByteArray& eventType, const void* message, WId window);

}  // namespace kestrix::desktop
