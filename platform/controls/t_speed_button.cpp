// SPDX-License-Identifier: MIT
#include "platform/controls/t_speed_button.h"

#include <QPainter>

#include "platform/gdi/qt_device_context.h"

namespace kestrix::platform {

namespace {

// Draws a push button by hand: the face, a two-pixel bevel whose light and dark sides swap while
// the button is down, then the caption through a device context made for that one paint. The
// setters store their value and call update(), so a change shows at the next paint event.
constexpr int ANSI_CHARSET = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

gdi::ColorRef ToColorRef(const QColor& colour) {
    return gdi::Rgb(static_cast<std::uint8_t>(colour.red()),
                    static_cast<std::uint8_t>(colour.green()),
                    static_cast<std::uint8_t>(colour.blue()));
}

// Two one-pixel rings: the outer one in `outerLight` along the top and left edges and
// `outerDark` along the others, the inner one likewise.
void DrawEdges(QPainter& painter, QRect box, const QColor& outerLight, const QColor& outerDark,
               const QColor& innerLight, const QColor& innerDark) {
    for (const auto& [light, dark] : {std::pair{outerLight, outerDark}, {innerLight, innerDark}}) {
        // QRect's right() and bottom() lie inside the box: in a 10 by 10 box at 0 the light strips
        // cover 0 to 8 and the dark ones sit at 9, so dark takes both shared corners.
        painter.fillRect(box.left(), box.top(), box.width() - 1, 1, light);
        painter.fillRect(box.left(), box.top(), 1, box.height() - 1, light);
        painter.fillRect(box.right(), box.top(), 1, box.height(), dark);
        painter.fillRect(box.left(), box.bottom(), box.width(), 1, dark);
        box.adjust(1, 1, -1, -1);
    }
}

}  // namespace

TSpeedButton::TSpeedButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSpeedButton::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    update();
}

void TSpeedButton::SetFont(TButtonFont font) {
    font_ = std::move(font);
    update();
}

void TSpeedButton::SetFontColor(TColor colour) {
    font_.Color = colour;
    update();
}

gdi::FontRequest TSpeedButton::FontRequest() const {
    gdi::FontRequest request;
    // A negative height asks for the character height, not the cell: the default 13 goes out as
    // -13.
    request.Height = -font_.Height;
    request.Weight = font_.Bold ? FW_BOLD : FW_NORMAL;
    request.CharSet = ANSI_CHARSET;
    request.Face = font_.Face;
    return request;
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ColorOf(SystemColor::clBtnFace));
    const bool down = isDown();
    const QColor highlight = ColorOf(SystemColor::clBtnHighlight);
    const QColor shadow = ColorOf(SystemColor::clBtnShadow);
    const QColor darkest = ColorOf(SystemColor::cl3DDkShadow);
    const QColor light = ColorOf(SystemColor::cl3DLight);
    if (down) {
        DrawEdges(painter, rect(), darkest, highlight, shadow, light);
    } else {
        DrawEdges(painter, rect(), highlight, darkest, light, shadow);
    }
    if (caption_.empty()) {
        return;
    }
    gdi::QtDeviceContext dc(painter);
    // Declared after dc so that it is destroyed first, while the context it restores still exists.
    const gdi::ScopedFont captionFont(dc, FontRequest());
    // A new context is opaque with a white background, which would put a white box behind the
    // caption.
    dc.SetBkMode(gdi::BackgroundMode::Transparent);
    dc.SetTextColor(ToColorRef(ColorOf(font_.Color)));
    // A pressed button's caption sinks with it by one pixel.
    const int shift = down ? 1 : 0;
    // All four edges move, so the box keeps its size and the centred caption shifts by the whole
    // pixel.
    gdi::Rect box{shift, shift, width() + shift, height() + shift};
    dc.DrawText(caption_, box, gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
}

}  // namespace kestrix::platform
