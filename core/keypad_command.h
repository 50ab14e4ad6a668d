// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kestrix::core {

// Every action of the calculator enters the core as one of these commands.
enum class KeypadCommand : std::uint8_t {
    Digit,
    Point,
    Backspace,
    ClearEntry,
    AllClear,
    Add,
    Subtract,
    Multiply,
    Divide,
    RaiseToPower,
    Equals,
    Negate,
    Percent,
    Inverse,
    SquareRoot,
    MemoryStore,
    MemoryRecall,
    MemoryClear,
    CopyButton,
    PasteButton,
    Copy,
    Paste,
    ShowHelp,
    ShowAbout,
    ToggleKeypad,
    EnableSound,
    DisableSound,
};

// DisableSound stays the last command, so the count follows the enum.
inline constexpr int KeypadCommandCount = static_cast<int>(KeypadCommand::DisableSound) + 1;

// A command with its digit; Digit is 0 to 9 for KeypadCommand::Digit and unused otherwise.
struct KeypadInput {
    KeypadCommand Command = KeypadCommand::Digit;
    std::uint8_t Digit = 0;

    friend bool operator==(const KeypadInput&, const KeypadInput&) = default;
};

}  // namespace kestrix::core
