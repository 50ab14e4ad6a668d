// SPDX-License-Identifier: MIT
#include "render/display_painting.h"

#include "render/draw_styled_text.h"

namespace kestrix::render {

// Draws the display with one DrawStyledText call in rectangle mode, as X keeps its default of -1:
// a client area of 200 by 60 gives the rectangle (5, 15, 190, 50).
void PaintDisplay(platform::gdi::DeviceContext& dc, std::string_view displayText, int clientWidth,
                  int clientHeight) {
    constexpr std::int32_t OpaqueBacking = 10;
    // As a rectangle code, 2 wraps at words and aligns right, with clipping left on.
    constexpr std::int32_t WrappedRight = 2;
    constexpr std::int32_t Heaviest = 1000;
    DrawStyledText(dc, displayText,
                   {
                       .Effect = OpaqueBacking,
                       .Left = 5,
                       .Top = 15,
                       .Right = clientWidth - 10,
                       .Bottom = clientHeight - 10,
                       .ShadowRed = 255,
                       .ShadowGreen = 255,
                       .ShadowBlue = 255,
                       .Align = WrappedRight,
                       .Style = 0,
                       .Weight = Heaviest,
                       .FaceName = "Courier New",
                   });
}

}  // namespace kestrix::render
