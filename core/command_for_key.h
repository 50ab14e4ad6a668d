// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "core/keypad_command.h"

namespace kestrix::core {

// Maps a typed character to its command: first the keypad buttons' accelerator letters (in
// either case, with or without Alt), then the character map. Character 13 is Enter, 27 Esc.
// The decimal separator, when it is not ".", also types the point.
std::optional<KeypadInput> CommandForKey(char character, bool altHeld, char decimalSeparator = '.');

}  // namespace kestrix::core
