// SPDX-License-Identifier: MIT
// The device context is the bottom of the platform: no control above it, no thread, no peer.
#include <xcb/xcb.h>
#include <thread>

#include "platform/controls/t_label.h"
