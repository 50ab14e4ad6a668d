// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/sound/sound_player.h"

namespace kestrix::app {

// Finds an embedded WAVE file by name (empty when there is none).
using SoundFinder = std::span<const std::byte> (*)(std::string_view name);

// The version of the interface between the program and its sound module: the entries below
// and what they take and give. A change to any of them takes a new number, so that a module
// left by an older install is never called with what it does not expect.
inline constexpr int SoundModuleInterface = 2;

}  // namespace kestrix::app

// The loadable sound module's entries. The interface version it was built for:
extern "C" int kestrix_sound_interface_version();

// A player of the found sounds on the desktop's sound server. The caller owns what it returns.
extern "C" kestrix::platform::SoundPlayer* kestrix_make_desktop_sound(
    kestrix::app::SoundFinder find);
