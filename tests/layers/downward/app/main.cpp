// SPDX-License-Identifier: MIT
#include "desktop/sound/sound_player.h"
#include "desktop/sound/wave_sound_player.h"
#include "resources/main_icon.h"
#include "ui/main_window.h"
#include "windows/about_window.h"
