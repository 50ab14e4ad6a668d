// SPDX-License-Identifier: MIT
#pragma once

#include <QFontInfo>

#include "platform/controls/t_label.h"
#include "platform/gdi/qt_device_context.h"

namespace kestrix::windows::testing {

// How long a test gives a change that must not come, such as an activation the window should
// not take: the window system delivers one within a turn or two of the event loop, and this is
// plenty more. Too short a time could only let a fault through, never fail a sound window.
inline constexpr int UnwantedChangeMs = 250;

// The face that stands in for the one a control asks for.
inline QString FamilyOf(const platform::gdi::FontRequest& request) {
    return QFontInfo(platform::gdi::QtDeviceContext::FontFor(request)).family();
}

}  // namespace kestrix::windows::testing
