// SPDX-License-Identifier: MIT
#include "platform/controls/t_label.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "desktop/latin1.h"
#include "platform/controls/accessibility.h"
#include "platform/controls/system_colors.h"
#include "platform/gdi/qt_device_context.h"

namespace kestrix::platform {

namespace {
gdi::ColorRef ColorRefOf(const QColor& colour) {
    return gdi::Rgb(static_cast<std::uint8_t>(colour.red()),
                    static_cast<std::uint8_t>(colour.green()),
                    static_cast<std::uint8_t>(colour.blue()));
}
}  // namespace

TLabel::TLabel(QWidget* parent, std::string caption, gdi::FontRequest font)
    : QWidget(parent), caption_(std::move(caption)), font_(std::move(font)) {
    // A screen reader reads the caption as the label's name.
    UseAccessibleInterfaces();
    setAccessibleName(desktop::FromLatin1(caption_));
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void TLabel::SetWordWrap(bool wrap) {
    if (wrap != wordWrap_) {
        wordWrap_ = wrap;
        update();
    }
}

std::uint32_t TLabel::Format() const {
    return gdi::DT_LEFT | gdi::DT_TOP | gdi::DT_NOPREFIX | (wordWrap_ ? gdi::DT_WORDBREAK : 0);
}

QSize TLabel::TextExtent() const {
    QImage scratch(1, 1, QImage::Format_RGB32);
    gdi::QtDeviceContext context(scratch);
    const gdi::ScopedFont captionFont(context, font_);
    gdi::Rect box{0, 0, wordWrap_ ? width() : 0, 0};
    context.DrawText(caption_, box, Format() | gdi::DT_CALCRECT);
    return {box.Width(), box.Height()};
}

void TLabel::FitToText(Anchor anchor) {
    QSize text = TextExtent();
    // The text's extent ends where the last character's advance ends; a bold "t" or "y" draws a
    // column past that, which the caption would cut off.
    if (!caption_.empty()) {
        const QFontMetricsF metrics(gdi::QtDeviceContext::FontFor(font_));
        const double overhang = -metrics.rightBearing(QChar::fromLatin1(caption_.back()));
        text.rwidth() += std::max(0, static_cast<int>(std::ceil(overhang)));
    }
    QRect box = geometry();
    if (anchor == Anchor::Right) {
        box.setLeft(box.right() + 1 - text.width());
    }
    // The layout's line height stays: a stand-in face is rarely as tall as the face the layout was
    // made for, and a caption may cover what lies beneath it (a connector line's end).
    box.setSize({text.width(), std::max(box.height(), text.height())});
    if (const QWidget* parent = parentWidget()) {
        box.moveLeft(std::max(0, std::min(box.left(), parent->width() - box.width())));
    }
    setGeometry(box);
}

void TLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    gdi::QtDeviceContext context(painter);
    const gdi::ScopedFont captionFont(context, font_);
    context.SetBkMode(gdi::BackgroundMode::Transparent);
    context.SetTextColor(ColorRefOf(ColorOf(SystemColor::clWindowText)));
    gdi::Rect box{0, 0, width(), height()};
    context.DrawText(caption_, box, Format());
}

}  // namespace kestrix::platform
