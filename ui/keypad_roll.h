// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/cue.h"

namespace kestrix::ui {

// What the keypad roll needs of its window: the client height, a pause, and the cue player.
// The roll itself knows nothing of the toolkit, so a test can stand in for the window and the
// clock and see every step.
class RollHost {
public:
    virtual ~RollHost() = default;

    virtual int ClientHeight() const = 0;
    // Resizes the window so that its client area is exactly this high; the top-left corner stays.
    virtual void SetClientHeight(int height) = 0;
    // Suspends the run for the given time. User input that arrives meanwhile is not handled.
    virtual void Sleep(int milliseconds) = 0;
    virtual void Beeper(std::uint32_t cue) = 0;

    // A run begins (just before its start height is read) and ends (after its last step).
    virtual void RunStarts() {}
    virtual void RunEnded() {}
};

// Rolls the keypad up to the display strip and down again, in steps of 4 pixels with a pause of
// 20 ms before each step. Heights are the toolkit's logical pixels, so the strip stays whole at
// any scale factor.
class KeypadRoll {
public:
    static constexpr int ToggleThreshold = 100;
    static constexpr int RollUpTarget = 44;
    static constexpr int RollDownTarget = 196;
    static constexpr int Step = 4;
    static constexpr int PauseMilliseconds = 20;
    static constexpr std::uint32_t RollCue = core::CueNumber(core::Cue::RAIR);

    explicit KeypadRoll(RollHost& host) : host_(host) {}

    bool RollBusy = false;
    int RollHeight = 0;
    int RollStart = 0;
    int RollTarget = 0;

    // The roll button and Esc: up from above the threshold, down otherwise (or while a run is
    // already going on, which can only be seen from inside a run).
    void SpeedButton21Click();
    // One wheel notch toward the user rolls down, away from the user rolls up. A notch that
    // arrives while a run is busy does nothing. Handled stays as it was.
    void FormMouseWheelDown(bool& handled);
    void FormMouseWheelUp(bool& handled);

    void RollUp();
    void RollDown();

private:
    enum class Direction { Up, Down };
    void Run(Direction direction, bool cueBeforeStart);
    void RollLoop(Direction direction, bool cueAfterStart);

    RollHost& host_;
};

// Turns wheel rotation into notches: rotation is summed, and every full 120 units make one notch,
// the rest waits for more rotation. Positive rotation turns away from the user.
class WheelNotches {
public:
    static constexpr int UnitsPerNotch = 120;

    struct Notches {
        int Up = 0;    // away from the user
        int Down = 0;  // toward the user
    };

    Notches Add(int rotation);
    int Remainder() const { return remainder_; }

private:
    int remainder_ = 0;
};

}  // namespace kestrix::ui
