// SPDX-License-Identifier: MIT
#include "platform/controls/system_colors.h"

#include <QPalette>

namespace kestrix::platform {

QColor ColorOf(SystemColor colour, const QPalette& palette) {
    switch (colour) {
        case SystemColor::clBtnFace:
            return palette.color(QPalette::Button);
        case SystemColor::clBtnShadow:
            return palette.color(QPalette::Dark);
        case SystemColor::clBtnText:
            return palette.color(QPalette::ButtonText);
        case SystemColor::clBtnHighlight:
            return palette.color(QPalette::Light);
        case SystemColor::clWindowText:
            return palette.color(QPalette::WindowText);
    }
    return palette.color(QPalette::ButtonText);
}

QColor ColorOf(const TColor& colour, const QPalette& palette) {
    if (const auto* system = std::get_if<SystemColor>(&colour)) {
        return ColorOf(*system, palette);
    }
    return std::get<QColor>(colour);
}

}  // namespace kestrix::platform
