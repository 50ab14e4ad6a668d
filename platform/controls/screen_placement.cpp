// SPDX-License-Identifier: MIT
#include "platform/controls/screen_placement.h"

#include <algorithm>

#include <QScreen>
#include <QWidget>

#include "desktop/x11/window_frame.h"

namespace kestrix::platform {

QPoint CentredFramePosition(const QRect& screen, const QSize& frame) {
    return screen.topLeft() + QPoint(std::max(0, (screen.width() - frame.width()) / 2),
                                     std::max(0, (screen.height() - frame.height()) / 2));
}

void CentreFrameOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    const QMargins frame = desktop::ExpectedFrameMargins(window);
    const QPoint frameAt = CentredFramePosition(screen->geometry(), window.size().grownBy(frame));
    // The client area's place, which the window manager keeps as it is when it frames the window.
    window.setGeometry(QRect(frameAt + QPoint(frame.left(), frame.top()), window.size()));
}

}  // namespace kestrix::platform
