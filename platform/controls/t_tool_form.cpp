// SPDX-License-Identifier: MIT
#include "platform/controls/t_tool_form.h"

#include <QKeyEvent>
#include <QPushButton>

#include "desktop/x11/window_frame.h"
#include "platform/controls/screen_placement.h"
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

TToolForm* TToolForm::front_ = nullptr;

TToolForm::~TToolForm() {
    hide();
    if (front_ == this) {
        front_ = nullptr;
    }
}

bool TToolForm::AnotherInFront() const {
    return front_ != nullptr && front_ != this && front_->isVisible() && !front_->isMinimized();
}

void TToolForm::hideEvent(QHideEvent* event) {
    if (front_ == this) {
        front_ = nullptr;
    }
    QWidget::hideEvent(event);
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

void TToolForm::showEvent(QShowEvent* event) {
    // Sent before the window is mapped, whatever showed it.
    desktop::AskForCloseBoxOnly(*this);
    QWidget::showEvent(event);
}

void TToolForm::ShowInFront() {
    if (!placed_) {
        // The window manager frames the window by its kind: asked for before the frame is.
        desktop::AskForCloseBoxOnly(*this);
        placed_ = true;
        CentreFrameOnScreen(*this);
    }
    // A minimised window comes back too: shown means visible and in front.
    if (isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    front_ = this;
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
