// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

#include "platform/sound/sound_player.h"

namespace kestrix::app {

// Makes the sound player the program's cues go to.
using SoundPlayerFactory = std::function<std::unique_ptr<platform::SoundPlayer>()>;

// The whole program: start-up, the message loop until the main window is closed, shutdown.
// Returns the process's exit code.
int RunKestrix(int& argc, char** argv, const SoundPlayerFactory& makeSoundPlayer);

}  // namespace kestrix::app
