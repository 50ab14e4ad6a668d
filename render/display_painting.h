// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "platform/gdi/device_context.h"

namespace kestrix::render {

// The calculator's display: the text right-aligned in heavy "Courier New", black, on a white
// strip at least 24 cells wide, in the band from (5, 15) to 10 pixels inside the client area's
// right and bottom edges. The strip is the context's background colour.
void PaintDisplay(platform::gdi::DeviceContext& dc, std::string_view displayText, int clientWidth,
                  int clientHeight);

}  // namespace kestrix::render
