// SPDX-License-Identifier: MIT
#include "ui/sound_cues.h"

#include <array>
#include <string_view>

namespace kestrix::ui {

namespace {
constexpr std::array<std::string_view, 7> CueNames = {"RSTART", "RCLICK", "RTICK", "RPOP",
                                                      "RSTRUM", "REXIT",  "RAIR"};
}

void SoundCues::Beeper(std::uint32_t cue) {
    if (!SoundOn || cue >= CueNames.size()) {
        return;
    }
    player_.PlayAsync(CueNames[cue]);
}

void SoundCues::MakeNoise1Click() {
    SoundOn = true;
    Beeper(0);
}

void SoundCues::BaSilent1Click() {
    SoundOn = false;
}

void SoundCues::PlayExitSound() {
    if (SoundOn) {
        player_.PlaySync("RPOP");
    }
}

}  // namespace kestrix::ui
