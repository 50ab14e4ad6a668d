// SPDX-License-Identifier: MIT
#include "platform/controls/t_tool_form.h"

#include <algorithm>

#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include "platform/controls/system_colors.h"

namespace kestrix::platform {

TToolForm::TToolForm(const QString& caption, QSize clientSize)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(caption);
    // The design's own light colours, whatever the desktop's theme.
    setPalette(DesignPalette());
    setFixedSize(clientSize);
    setAttribute(Qt::WA_QuitOnClose, false);
}

TToolForm::~TToolForm() {
    hide();
}

void TToolForm::SetDefaultButton(QPushButton* button) {
    if (defaultButton_ != nullptr) {
        defaultButton_->setDefault(false);
    }
    defaultButton_ = button;
    if (button != nullptr) {
        button->setDefault(true);
    }
}

void TToolForm::CentreOnScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();
    const QSize window = frameGeometry().size();
    move(area.topLeft() + QPoint(std::max(0, (area.width() - window.width()) / 2),
                                 std::max(0, (area.height() - window.height()) / 2)));
}

void TToolForm::ShowInFront() {
    if (!placed_) {
        placed_ = true;
        // Until the window is first shown its frame is not known and is taken to be the client
        // area; once the window system has framed it, it is centred again with the real frame.
        CentreOnScreen();
        const QSize assumed = frameGeometry().size();
        show();
        if (frameGeometry().size() != assumed) {
            CentreOnScreen();
        }
    }
    show();
    raise();
    activateWindow();
}

void TToolForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
                if (defaultButton_ != nullptr && defaultButton_->isVisible() &&
                    defaultButton_->isEnabled()) {
                    defaultButton_->click();
                }
                event->accept();
                return;
            }
            break;
        case Qt::Key_Escape:
            event->accept();
            return;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kestrix::platform
