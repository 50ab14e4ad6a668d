// SPDX-License-Identifier: MIT
#include "platform/controls/t_memo.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

#include "platform/controls/system_colors.h"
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

bool TMemo::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        // The toolkit draws every tooltip in the palette the desktop's theme gave it, and takes it
        // again when the theme changes: the design's light colours are set each time one shows.
        QToolTip::setPalette(DesignPalette());
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), toolTip(), this);
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace kestrix::platform
