// SPDX-License-Identifier: MIT
#include "core/command_for_key.h"

#include "core/ascii_case.h"

namespace kestrix::core {

namespace {

struct KeyBinding {
    char Character;
    KeypadCommand Command;
};

// The letters underlined in the keypad buttons' captions. Compared in lower case.
constexpr KeyBinding Accelerators[] = {
    {'n', KeypadCommand::Negate},      {'c', KeypadCommand::AllClear},
    {'e', KeypadCommand::ClearEntry},  {'b', KeypadCommand::Backspace},
    {'q', KeypadCommand::SquareRoot},  {'y', KeypadCommand::RaiseToPower},
    {'p', KeypadCommand::Percent},     {'i', KeypadCommand::Inverse},
    {'x', KeypadCommand::CopyButton},  {'v', KeypadCommand::PasteButton},
    {'s', KeypadCommand::MemoryStore}, {'r', KeypadCommand::MemoryRecall},
    {'l', KeypadCommand::MemoryClear},
};

// The characters the main window handles itself. Letters are listed in lower case; every one
// of them is also an accelerator, so in practice the accelerators take them first.
constexpr KeyBinding Characters[] = {
    {'.', KeypadCommand::Point},
    {'>', KeypadCommand::Point},
    {'+', KeypadCommand::Add},
    {'-', KeypadCommand::Subtract},
    {'_', KeypadCommand::Subtract},
    {'*', KeypadCommand::Multiply},
    {'/', KeypadCommand::Divide},
    {'y', KeypadCommand::RaiseToPower},
    {'=', KeypadCommand::Equals},
    {'\r', KeypadCommand::Equals},
    {'\x1b', KeypadCommand::ToggleKeypad},
    {'%', KeypadCommand::Percent},
    {'n', KeypadCommand::Negate},
    {'i', KeypadCommand::Inverse},
    {'q', KeypadCommand::SquareRoot},
    {'b', KeypadCommand::Backspace},
    {'c', KeypadCommand::AllClear},
    {'e', KeypadCommand::ClearEntry},
    {'s', KeypadCommand::MemoryStore},
    {'r', KeypadCommand::MemoryRecall},
    {'l', KeypadCommand::MemoryClear},
    {'x', KeypadCommand::CopyButton},
    {'v', KeypadCommand::PasteButton},
};

std::optional<KeypadInput> Find(const auto& table, char character) {
    for (const KeyBinding& binding : table) {
        if (binding.Character == character) {
            return KeypadInput{binding.Command, 0};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeypadInput> CommandForKey(char character, bool altHeld, char decimalSeparator) {
    const char lower = AsciiLower(character);
    if (auto accelerator = Find(Accelerators, lower)) {
        return accelerator;
    }
    // With Alt held a character is a shortcut, not typing: only the accelerators answer it.
    if (altHeld) {
        return std::nullopt;
    }
    if (character >= '0' && character <= '9') {
        return KeypadInput{KeypadCommand::Digit, static_cast<std::uint8_t>(character - '0')};
    }
    if (character == decimalSeparator) {
        return KeypadInput{KeypadCommand::Point, 0};
    }
    return Find(Characters, lower);
}

}  // namespace kestrix::core
