// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

#include "desktop/sound/sound_player.h"

namespace kestrix::app {

// The whole program: start-up, the message loop until the main window is closed, shutdown.
// The cues go to `player`; `firstPaint`, when given, runs as the main window's first paint
// begins. Returns the process's exit code.
int RunKestrix(int& argc, char** argv, std::unique_ptr<desktop::SoundPlayer> player,
               std::function<void()> firstPaint = {});

}  // namespace kestrix::app
