// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace kestrix::platform {

// Where a window's outer frame goes so that it sits in the middle of the screen:
// ((screen width - frame width) / 2, (screen height - frame height) / 2), neither below 0, from
// the screen's top-left corner.
QPoint CentredFramePosition(const QRect& screen, const QSize& frame);

// Places a top-level window that is about to be shown for the first time so that its outer
// frame is centred on its screen.
void CentreFrameOnScreen(QWidget& window);

}  // namespace kestrix::platform
