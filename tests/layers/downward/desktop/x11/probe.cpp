// SPDX-License-Identifier: MIT
#include <xcb/xcb.h>
#include <thread>

#include "desktop/threads.h"
#include "desktop/x11/probe.h"
