// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "ui/keypad_roll.h"

class QEvent;
class QWidget;

namespace kestrix::ui {

// Keeps user input away from the program while it lives: clicks, keys and wheel turns wait, and
// go on to their receivers in the order they came once it is gone. Input that the window system
// still holds stays there; input already inside the application (posted events) is held here.
class HeldInput final : public QObject {
public:
    HeldInput();
    ~HeldInput() override;
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;

    static bool IsUserInput(const QEvent& event);
    // Forgets the input held so far: none of it goes on.
    void Drop();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    struct Held {
        QPointer<QObject> Receiver;
        std::unique_ptr<QEvent> Event;
    };
    std::vector<Held> held_;
};

// The keypad roll on a real window. A pause lets the window system resize and repaint the window
// but handles no input; the input of the whole run is released when the run ends, or dropped
// when the program's end came during the run.
class WindowRollHost final : public RollHost {
public:
    WindowRollHost(QWidget& window, std::function<void(std::uint32_t)> beeper);

    int ClientHeight() const override;
    void SetClientHeight(int height) override;
    void Sleep(int milliseconds) override;
    void Beeper(std::uint32_t cue) override;
    void RunStarts() override;
    void RunEnded() override;

private:
    QWidget& window_;
    std::function<void(std::uint32_t)> beeper_;
    std::unique_ptr<HeldInput> held_;
    // Set once a pause finds the program told to end.
    bool ending_ = false;
};

}  // namespace kestrix::ui
