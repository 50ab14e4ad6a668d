// SPDX-License-Identifier: MIT
// The renderer draws through the device context only, never another platform service.
#include "desktop/sound/sound_player.h"
