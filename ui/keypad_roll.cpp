// SPDX-License-Identifier: MIT
#include "ui/keypad_roll.h"

namespace kestrix::ui {

void KeypadRoll::SpeedButton21Click() {
    const bool up = host_.ClientHeight() > ToggleThreshold && !RollBusy;
    Run(up ? Direction::Up : Direction::Down, true);
}

void KeypadRoll::FormMouseWheelDown(bool& /*handled*/) {
    if (RollBusy) {
        return;
    }
    Run(Direction::Down, false);
}

void KeypadRoll::FormMouseWheelUp(bool& /*handled*/) {
    if (RollBusy) {
        return;
    }
    Run(Direction::Up, false);
}

void KeypadRoll::RollUp() {
    RollLoop(Direction::Up, false);
}

void KeypadRoll::RollDown() {
    RollLoop(Direction::Down, false);
}

// The toggle plays its cue before it marks the run busy; the wheel plays it once the start height
// is known. Both orders are heard the same, but a host that watches the steps can tell them apart.
void KeypadRoll::Run(Direction direction, bool cueBeforeStart) {
    if (cueBeforeStart) {
        host_.Beeper(RollCue);
    }
    RollBusy = true;
    host_.RunStarts();
    RollLoop(direction, !cueBeforeStart);
    RollBusy = false;
    host_.RunEnded();
}

void KeypadRoll::RollLoop(Direction direction, bool cueAfterStart) {
    RollStart = host_.ClientHeight();
    RollTarget = direction == Direction::Up ? RollUpTarget : RollDownTarget;
    RollHeight = RollStart;
    if (cueAfterStart) {
        host_.Beeper(RollCue);
    }
    // The first step sets the height the window already has; a roll up never sets its target and
    // a roll down sets it only when the start lies a whole number of steps below it.
    if (direction == Direction::Up) {
        while (RollHeight > RollTarget) {
            host_.Sleep(PauseMilliseconds);
            host_.SetClientHeight(RollHeight);
            RollHeight -= Step;
        }
    } else {
        while (RollHeight <= RollTarget) {
            host_.Sleep(PauseMilliseconds);
            host_.SetClientHeight(RollHeight);
            RollHeight += Step;
        }
    }
}

WheelNotches::Notches WheelNotches::Add(int rotation) {
    // Summed in 64 bits: a stream of huge deltas must not overflow the running total.
    long long total = static_cast<long long>(remainder_) + rotation;
    Notches notches;
    const long long whole = total / UnitsPerNotch;
    if (whole > 0) {
        notches.Up = static_cast<int>(whole);
    } else {
        notches.Down = static_cast<int>(-whole);
    }
    remainder_ = static_cast<int>(total - whole * UnitsPerNotch);
    return notches;
}

}  // namespace kestrix::ui
