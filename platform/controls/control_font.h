// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/gdi/device_context.h"

namespace kestrix::platform {

// A control's font as the window layouts give it: a face asked for by name, a character height
// in pixels, regular or bold, and a character set.
inline gdi::FontRequest ControlFont(std::string face, int characterHeight, bool bold,
                                    int charSet = gdi::DEFAULT_CHARSET) {
    gdi::FontRequest request;
    request.Height = -characterHeight;
    request.Weight = bold ? 700 : 400;
    request.CharSet = charSet;
    request.Face = std::move(face);
    return request;
}

}  // namespace kestrix::platform
