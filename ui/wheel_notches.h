#pragma once

namespace kestrix::ui {

// Turns wheel rotation (in eighths of a degree, 120 to a notch, positive away from the user)
// into whole notches. Fine-grained wheels and touchpads send parts of a notch; they add up, and
// what is left over counts towards the next one.
class WheelNotches {
public:
    static constexpr int Notch = 120;

    // The whole notches the rotation completes: positive up, negative down.
    int Add(int delta) {
        remainder_ += delta;
        const int notches = remainder_ / Notch;
        remainder_ -= notches * Notch;
        return notches;
    }

private:
    int remainder_ = 0;
};

}  // namespace kestrix::ui
