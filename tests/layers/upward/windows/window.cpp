// SPDX-License-Identifier: MIT
// The secondary windows never reach the program that owns them.
#include "app/program.h"
