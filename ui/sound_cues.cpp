// SPDX-License-Identifier: MIT
#include "ui/sound_cues.h"

namespace kestrix::ui {

// Turns cue numbers and named cues into sounds: a number is checked against the table's size
// before the lookup, and the SoundOn switch is tested just before the player gets the name.
void SoundCues::Beeper(std::uint32_t cue) {
    if (cue < core::CueSounds.size()) {
        Beeper(core::CueSounds[cue].Number);
    }
}

void SoundCues::Beeper(core::Cue cue) {
    if (SoundOn) {
        player_.PlayAsync(core::CueName(cue));
    }
}

void SoundCues::MakeNoise1Click() {
    SoundOn = true;
    Beeper(core::Cue::RSTART);
}

void SoundCues::BaSilent1Click() {
    SoundOn = false;
}

void SoundCues::PlayExitSound() {
    if (SoundOn) {
        player_.PlaySync(core::CueName(core::Cue::RPOP));
    }
}

}  // namespace kestrix::ui
