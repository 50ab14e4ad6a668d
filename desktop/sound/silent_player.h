// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "desktop/sound/sound_player.h"

namespace kestrix::desktop {

// Plays nothing and returns at once: for whatever draws or runs the windows without a sound
// device (the picture generators, benchmarks, tests), so none of them needs a player of its own.
class SilentPlayer final : public SoundPlayer {
public:
    void PlayAsync(std::string_view /*name*/) override {}
    void PlaySync(std::string_view /*name*/) override {}
};

}  // namespace kestrix::desktop
