// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gdi/device_context.h"

namespace kestrix::render {

// Draws `text` (up to its first NUL) on `dc` in a font made from the parameters, with one of the
// multi-pass effects, laid out in a rectangle (x == -1) or anchored at the point (x, y).
//
// effect: -1 measures only; 0 plain; 1 to 3 copies in the second colour behind the face; 4 to 8
// graded copies at offsets up to `depth`; 10 an opaque backing in the context's background
// colour, 24 cells wide at least; anything else draws nothing. Colour components count by their
// low 8 bits. align reads the rectangle table (flags for DrawText) or, in point mode, the 3 by 3
// grid of reference points. A negative style draws with the context's current font; otherwise a
// new font is made current and stays so after the call, owned by this routine until it makes the
// next font current on the same context or the context is released. Returns DrawText's result
// for the effect's last pass in rectangle mode (0 when there is no such pass), 0 in point mode.
std::int32_t DrawStyledText(platform::gdi::DeviceContext& dc, std::string_view text,
                            std::int32_t effect, std::int32_t depth, std::int32_t x, std::int32_t y,
                            std::int32_t left, std::int32_t top, std::int32_t right,
                            std::int32_t bottom, std::int32_t red, std::int32_t green,
                            std::int32_t blue, std::int32_t shadowRed, std::int32_t shadowGreen,
                            std::int32_t shadowBlue, std::int32_t align, std::int32_t charExtra,
                            std::int32_t style, std::int32_t fontWidth, std::int32_t fontHeight,
                            float angle, std::int32_t weight, std::string_view faceName);

// The DrawText flags of a rectangle-mode alignment code.
std::uint32_t RectangleFormat(std::int32_t align);
// The TA_ reference of a point-mode alignment code 0 or more.
std::uint32_t PointAlignment(std::int32_t align);

}  // namespace kestrix::render
