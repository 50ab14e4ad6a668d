// SPDX-License-Identifier: MIT
#include "platform/controls/t_label.h"

#include <QImage>
#include <QPainter>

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
    setAccessibleName(
        QString::fromLatin1(caption_.data(), static_cast<qsizetype>(caption_.size())));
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
