// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "core/keypad_command.h"
#include "number.h"
