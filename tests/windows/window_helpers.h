// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/controls/t_label.h"
#include "platform/gdi/qt_device_context.h"

namespace kestrix::windows::testing {

// Lets the window system's queued events (showing, activation) arrive.
inline void Settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

// A key pressed while `window` is the window in front: it goes to the window's focused control
// and on up to the window when that control leaves it.
inline void PressKey(QWidget& window, int key) {
    QWidget* target = window.focusWidget() != nullptr ? window.focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// The face that stands in for the one a control asks for.
inline QString FamilyOf(const platform::gdi::FontRequest& request) {
    return QFontInfo(platform::gdi::QtDeviceContext::FontFor(request)).family();
}

}  // namespace kestrix::windows::testing
