// SPDX-License-Identifier: MIT
#include "ui/window_roll_host.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace kestrix::ui {

HeldInput::HeldInput() {
    QCoreApplication::instance()->installEventFilter(this);
}

HeldInput::~HeldInput() {
    QCoreApplication::instance()->removeEventFilter(this);
    for (Held& held : held_) {
        if (held.Receiver) {
            QCoreApplication::postEvent(held.Receiver, held.Event.release());
        }
    }
}

bool HeldInput::IsUserInput(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
    }
}

void HeldInput::Drop() {
    held_.clear();
}

bool HeldInput::eventFilter(QObject* receiver, QEvent* event) {
    if (!IsUserInput(*event)) {
        return false;
    }
    held_.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
    return true;
}

WindowRollHost::WindowRollHost(QWidget& window, std::function<void(std::uint32_t)> beeper)
    : window_(window), beeper_(std::move(beeper)) {}

int WindowRollHost::ClientHeight() const {
    return window_.height();
}

void WindowRollHost::SetClientHeight(int height) {
    // A window of fixed size stays fixed, at its new height.
    if (window_.minimumHeight() == window_.maximumHeight()) {
        // A window manager keeps a window at its base size plus whole resize increments, and on
        // a desktop scaled by a fraction the toolkit asks for increments of two device pixels:
        // an odd height would lose a pixel at each roll, and the window its size for good. With
        // the new size as the base, the size asked for is always one the manager grants.
        window_.setBaseSize(window_.width(), height);
        window_.setFixedHeight(height);
    } else {
        window_.resize(window_.width(), height);
    }
}

void WindowRollHost::Sleep(int milliseconds) {
    // Once the program has been told to end, every event loop returns at once: a pause would
    // only spin, so the rest of the run goes without pauses.
    if (ending_) {
        return;
    }
    // The window system's own input stays queued (ExcludeUserInputEvents), while resizes, exposes
    // and repaints go through; the pause never ends early, unless the program is ending.
    QDeadlineTimer deadline(milliseconds, Qt::PreciseTimer);
    QEventLoop loop;
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.setSingleShot(true);
    bool woken = false;
    QObject::connect(&wake, &QTimer::timeout, &loop, [&loop, &woken] {
        woken = true;
        loop.quit();
    });
    while (!deadline.hasExpired()) {
        woken = false;
        wake.start(static_cast<int>(deadline.remainingTime()));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!woken) {
            // Ended from outside: only the end of the program ends every loop.
            ending_ = true;
            return;
        }
    }
}

void WindowRollHost::Beeper(std::uint32_t cue) {
    if (beeper_) {
        beeper_(cue);
    }
}

void WindowRollHost::RunStarts() {
    held_ = std::make_unique<HeldInput>();
}

void WindowRollHost::RunEnded() {
    // Input held for after a run that the program's end cut short is for a window that is going.
    if (ending_ && held_ != nullptr) {
        held_->Drop();
    }
    held_.reset();
}

}  // namespace kestrix::ui
