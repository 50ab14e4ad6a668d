// SPDX-License-Identifier: MIT
#include "platform/controls/t_button.h"

#include "desktop/latin1.h"
#include "platform/gdi/qt_device_context.h"

namespace kestrix::platform {

namespace {
// Qt reads "&" as a mnemonic marker; captions here are plain text.
QString PlainCaption(const std::string& caption) {
    return desktop::FromLatin1(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}
}  // namespace

TButton::TButton(QWidget* parent, std::string caption, gdi::FontRequest font)
    : QPushButton(PlainCaption(caption), parent),
      caption_(std::move(caption)),
      font_(std::move(font)) {
    setFont(gdi::QtDeviceContext::FontFor(font_));
    setAutoDefault(true);
    setFocusPolicy(Qt::StrongFocus);
}

}  // namespace kestrix::platform
