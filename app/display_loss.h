// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

namespace kestrix::app {

// When the connection to the X server breaks, the window system's plugin says so and ends the
// process with exit(), which runs the process's static destructors while the program's windows
// and its sound thread are still alive. Call this before the application object is made: from
// then on that end is immediate, with the same message and exit status 1, and nothing is torn
// down halfway. Without a display there is nothing left to hide and nobody left to hear a cue.
void EndAtOnceWhenTheDisplayIsLost();

// Another program may destroy the main window on the X server (as `xdotool windowclose` does);
// the toolkit takes no notice, and the process would run on with no window, unseen and out of
// reach. While this watch lives, the window's end ends the message loop, and so the program,
// with the status 0 of any other ordinary end. Made after the application object, and lives
// shorter than it and the window.
class WindowLossWatch final : public QAbstractNativeEventFilter {
public:
    explicit WindowLossWatch(const QWidget& window);
    ~WindowLossWatch() override;
    WindowLossWatch(const WindowLossWatch&) = delete;
    WindowLossWatch& operator=(const WindowLossWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const QWidget& window_;
};

}  // namespace kestrix::app
