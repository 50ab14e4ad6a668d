// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/cue.h"
#include "desktop/sound/sound_player.h"

namespace kestrix::ui {

// The calculator's sound cues: the switch and the cue numbers 0 to 6 by name.
class SoundCues {
public:
    explicit SoundCues(desktop::SoundPlayer& player) : player_(player) {}

    bool SoundOn = true;

    // Plays cue 0 to 6 asynchronously while sounds are on; other numbers play nothing.
    void Beeper(std::uint32_t cue);
    // The same for a cue the program names itself.
    void Beeper(core::Cue cue);
    // "MakeNoise": sounds on, and the start cue confirms it (also when they already were on).
    void MakeNoise1Click();
    // "Be Silent": sounds off; a sound already playing goes on to its end.
    void BaSilent1Click();
    // The exit sound, played to its end when sounds are on.
    void PlayExitSound();

private:
    desktop::SoundPlayer& player_;
};

}  // namespace kestrix::ui
