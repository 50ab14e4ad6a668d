// SPDX-License-Identifier: MIT
#include "platform/controls/system_colors.h"

#include <array>
#include <utility>

namespace kestrix::platform {

namespace {

// The light design's colours, and the palette role that the toolkit's own controls read each
// one from.
struct NamedColor {
    SystemColor Name;
    QRgb Value;
    QPalette::ColorRole Role;
};

// Each SystemColor value has one row, which ColorOf finds by name and DesignPalette writes to its
// role, so a changed value reaches both. A new enumerator without a row would come out black.
constexpr std::array<NamedColor, 8> DesignColors{{
    {SystemColor::clBtnFace, qRgb(239, 239, 239), QPalette::Button},
    {SystemColor::clBtnShadow, qRgb(159, 159, 159), QPalette::Dark},
    {SystemColor::clBtnText, qRgb(0, 0, 0), QPalette::ButtonText},
    {SystemColor::clBtnHighlight, qRgb(255, 255, 255), QPalette::Light},
    {SystemColor::cl3DDkShadow, qRgb(118, 118, 118), QPalette::Shadow},
    {SystemColor::cl3DLight, qRgb(202, 202, 202), QPalette::Midlight},
    {SystemColor::clWindow, qRgb(255, 255, 255), QPalette::Base},
    {SystemColor::clWindowText, qRgb(0, 0, 0), QPalette::WindowText},
}};

}  // namespace

QColor ColorOf(SystemColor colour) {
    for (const NamedColor& named : DesignColors) {
        if (named.Name == colour) {
            return QColor::fromRgb(named.Value);
        }
    }
    return Qt::black;
}

QColor ColorOf(const TColor& colour) {
    if (const auto* system = std::get_if<SystemColor>(&colour)) {
        return ColorOf(*system);
    }
    // The variant has just two alternatives, so a colour that isn't a named one is returned as the
    // fixed QColor it holds.
    return std::get<QColor>(colour);
}

QPalette DesignPalette() {
    QPalette palette;
    for (const NamedColor& named : DesignColors) {
        palette.setColor(named.Role, QColor::fromRgb(named.Value));
    }
    const QColor face = ColorOf(SystemColor::clBtnFace);
    const QColor text = ColorOf(SystemColor::clWindowText);
    // The table gives each name a single role; face and text serve further roles here, so Window
    // matches Button at 239, 239, 239.
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Mid, QColor(184, 184, 184));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, text);
    // Alpha 128 is about half opaque: over the white Base it blends to a mid grey near 127.
    palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
    const QColor greyed(190, 190, 190);
    // setColor without a group writes the active, inactive and disabled groups alike, so these
    // overrides must come after the calls above. Set earlier, disabled WindowText would go back
    // from 190 to black.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, greyed);
    }
    // A disabled text box takes the face colour, 239 instead of 255, and so blends into the window
    // around it.
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    return palette;
}

}  // namespace kestrix::platform
