// SPDX-License-Identifier: MIT
#include "platform/controls/t_memo.h"

#include <QKeyEvent>

#include "platform/gdi/qt_device_context.h"

namespace kestrix::platform {

TMemo::TMemo(QWidget* parent, gdi::FontRequest font)
    : QPlainTextEdit(parent), font_(std::move(font)) {
    setFont(gdi::QtDeviceContext::FontFor(font_));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace kestrix::platform
