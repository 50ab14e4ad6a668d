// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace kestrix::platform {

// Where a window's outer frame goes so that it sits in the middle of the screen:
// ((screen width - frame width) / 2, (screen height - frame height) / 2), neither below 0, from
// the screen's top-left corner.
QPoint CentredFramePosition(const QRect& screen, const QSize& frame);

// The frame the window manager will put around a window that has not been mapped yet: title bar
// and borders, as margins around the client area. The window manager is asked before the window
// appears, so that it can be placed by its outer size and never moved once seen. Empty margins
// where there is no window manager to ask, or one that does not answer in time, and on window
// systems other than X11.
QMargins ExpectedFrameMargins(QWidget& window);

// Asks the window manager for a title bar with a close box alone on a top-level window that is
// not mapped, beyond what the toolkit's hints ask for (a fixed size, the window's kind, the
// Motif hints), where a window manager needs more. Does nothing off X11.
void AskForCloseBoxOnly(QWidget& window);

// Places a top-level window that is about to be shown for the first time so that its outer
// frame is centred on its screen.
void CentreFrameOnScreen(QWidget& window);

}  // namespace kestrix::platform
