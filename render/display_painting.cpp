// SPDX-License-Identifier: MIT
#include "render/display_painting.h"

#include "render/draw_styled_text.h"

namespace kestrix::render {

void PaintDisplay(platform::gdi::DeviceContext& dc, std::string_view displayText, int clientWidth,
                  int clientHeight) {
    constexpr int OpaqueBacking = 10;
    constexpr int RectangleMode = -1;
    constexpr int WrappedRight = 2;
    constexpr int Heaviest = 1000;
    DrawStyledText(dc, displayText, OpaqueBacking, 0, RectangleMode, -1, 5, 15, clientWidth - 10,
                   clientHeight - 10, 0, 0, 0, 255, 255, 255, WrappedRight, 0, 0, 0, 0, 0.0F,
                   Heaviest, "Courier New");
}

}  // namespace kestrix::render
