// SPDX-License-Identifier: MIT
#include <QPainter>

#include "core/number_text.h"
#include "platform/gdi/device_context.h"
#include "render/draw_styled_text.h"
