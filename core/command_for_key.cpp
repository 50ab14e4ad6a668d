// SPDX-License-Identifier: MIT
#include "core/command_for_key.h"

#include "core/ascii_case.h"

namespace kestrix::core {

namespace {

struct KeyBinding {
    char Character;
    KeypadCommand Command;
};

// The letters underlined in the keypad buttons' captions, compared in lower case: the one list
// of them, which the captions are tested against.
constexpr KeyBinding Accelerators[] = {
    {'n', KeypadCommand::Negate},      {'c', KeypadCommand::AllClear},
    {'e', KeypadCommand::ClearEntry},  {'b', KeypadCommand::Backspace},
    {'q', KeypadCommand::SquareRoot},  {'y', KeypadCommand::RaiseToPower},
    {'p', KeypadCommand::Percent},     {'i', KeypadCommand::Inverse},
    {'x', KeypadCommand::CopyButton},  {'v', KeypadCommand::PasteButton},
    {'s', KeypadCommand::MemoryStore}, {'r', KeypadCommand::MemoryRecall},
    {'l', KeypadCommand::MemoryClear},
};

// The other characters the main window answers, typed without Alt. The letters are all
// accelerators, above.
constexpr KeyBinding Characters[] = {
    {'.', KeypadCommand::Point},    {'>', KeypadCommand::Point},
    {'+', KeypadCommand::Add},      {'-', KeypadCommand::Subtract},
    {'_', KeypadCommand::Subtract}, {'*', KeypadCommand::Multiply},
    {'/', KeypadCommand::Divide},   {'=', KeypadCommand::Equals},
    {'\r', KeypadCommand::Equals},  {'\x1b', KeypadCommand::ToggleKeypad},
    {'%', KeypadCommand::Percent},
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
    return Find(Characters, character);
}

}  // namespace kestrix::core
