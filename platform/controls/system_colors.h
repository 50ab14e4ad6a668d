// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <variant>

#include <QColor>

class QPalette;

namespace kestrix::platform {

// The desktop's own colours, looked up in the palette each time a control paints, so a changed
// desktop theme shows at the next repaint.
enum class SystemColor : std::uint8_t {
    clBtnFace,
    clBtnShadow,
    clBtnText,
    clBtnHighlight,
    clWindowText
};

// A control's colour: one of the desktop's, or a fixed one.
using TColor = std::variant<SystemColor, QColor>;

QColor ColorOf(SystemColor colour, const QPalette& palette);
QColor ColorOf(const TColor& colour, const QPalette& palette);

}  // namespace kestrix::platform
