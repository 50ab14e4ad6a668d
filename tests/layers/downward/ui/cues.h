// SPDX-License-Identifier: MIT
#pragma once

#include "desktop/sound/sound_player.h"
#include "platform/controls/t_label.h"
#include "render/draw_styled_text.h"
