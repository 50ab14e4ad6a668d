// SPDX-License-Identifier: MIT
#include "ui/sound_cues.h"

#include "core/cue.h"

namespace kestrix::ui {

void SoundCues::Beeper(std::uint32_t cue) {
    if (!SoundOn || cue >= core::CueSounds.size()) {
        return;
    }
    player_.PlayAsync(core::CueSounds[cue].Name);
}

void SoundCues::MakeNoise1Click() {
    SoundOn = true;
    Beeper(core::CueNumber(core::Cue::RSTART));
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
