// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/sound/sound_player.h"

namespace kestrix::app {

// Finds an embedded WAVE file by name (empty when there is none).
using SoundFinder = std::span<const std::byte> (*)(std::string_view name);

}  // namespace kestrix::app

// The loadable sound module's one entry: a player of the found sounds on the desktop's sound
// server. The caller owns what it returns.
extern "C" kestrix::platform::SoundPlayer* kestrix_make_desktop_sound(
    kestrix::app::SoundFinder find);
