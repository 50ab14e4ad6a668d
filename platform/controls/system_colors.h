// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <variant>

#include <QColor>
#include <QPalette>

namespace kestrix::platform {

// The named colours of the classic light design. They resolve against the program's own light
// palette, never the desktop's: the captions and the help window's background are fixed light-
// design colours, and only the design's own face, shadow and text colours keep them readable
// under a dark desktop theme.
enum class SystemColor : std::uint8_t {
    clBtnFace,
    clBtnShadow,
    clBtnText,
    clBtnHighlight,
    cl3DDkShadow,
    cl3DLight,
    clWindow,
    clWindowText
};

// A control's colour: one of the design's named colours, or a fixed one.
using TColor = std::variant<SystemColor, QColor>;

QColor ColorOf(SystemColor colour);
QColor ColorOf(const TColor& colour);

// The design's colours as a palette, for the windows and for the controls that the toolkit
// draws (push buttons, text boxes, scroll bars), the same in every colour group but for the
// greyed text of disabled controls.
QPalette DesignPalette();

}  // namespace kestrix::platform
