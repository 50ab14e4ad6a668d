// SPDX-License-Identifier: MIT
#include "platform/controls/form.h"
#include "desktop/latin1.h"
#include "desktop/x11/window_frame.h"
#include "platform/gdi/device_context.h"
