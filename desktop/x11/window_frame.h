// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>

class QWidget;

namespace kestrix::desktop {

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

}  // namespace kestrix::desktop
