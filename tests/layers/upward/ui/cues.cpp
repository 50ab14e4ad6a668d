// SPDX-License-Identifier: MIT
// The windows know the player by its interface; which one plays is the program's choice.
#include "desktop/sound/wave_sound_player.h"
