// SPDX-License-Identifier: MIT
// The secondary windows never reach the program that owns them, nor the main window.
#include "app/program.h"
#include "ui/main_window.h"
