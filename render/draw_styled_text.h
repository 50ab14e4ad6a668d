// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gdi/device_context.h"

namespace kestrix::render {

// One call of DrawStyledText, by name: callers write only what they set, with designated
// initialisers, and leave the rest at its default.
struct StyledText {
    // -1 measures only; 0 plain; 1 to 3 copies in the second colour behind the face; 4 to 8
    // graded copies at offsets up to Depth; 10 an opaque backing in the context's background
    // colour, 24 cells wide at least; anything else draws nothing.
    std::int32_t Effect = 0;
    std::int32_t Depth = 0;
    // X == -1 lays the text out in the rectangle; otherwise it is anchored at the point (X, Y)
    // and the rectangle clips it when Left is 0 or more.
    std::int32_t X = -1;
    std::int32_t Y = -1;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    // The face colour and the second colour; components count by their low 8 bits.
    std::int32_t Red = 0;
    std::int32_t Green = 0;
    std::int32_t Blue = 0;
    std::int32_t ShadowRed = 0;
    std::int32_t ShadowGreen = 0;
    std::int32_t ShadowBlue = 0;
    // The rectangle table (flags for DrawText) or, in point mode, the 3 by 3 grid of reference
    // points.
    std::int32_t Align = 0;
    std::int32_t CharExtra = 0;
    // A negative style draws with the context's current font; 0 to 9 make a new one from the
    // fields below.
    std::int32_t Style = -1;
    std::int32_t FontWidth = 0;
    std::int32_t FontHeight = 0;
    float Angle = 0.0F;
    std::int32_t Weight = 400;
    std::string_view FaceName;
};

// Draws `text` (up to its first NUL) on `dc` as `call` says. A font the call makes stays current
// after it, kept by the context until the next call that makes a font replaces it there, or
// until the context itself goes. Returns DrawText's result for the effect's last pass in rectangle
// mode (0 when there is no such pass), 0 in point mode.
std::int32_t DrawStyledText(platform::gdi::DeviceContext& dc, std::string_view text,
                            const StyledText& call);

// The DrawText flags of a rectangle-mode alignment code.
std::uint32_t RectangleFormat(std::int32_t align);
// The TA_ reference of a point-mode alignment code 0 or more.
std::uint32_t PointAlignment(std::int32_t align);

}  // namespace kestrix::render
