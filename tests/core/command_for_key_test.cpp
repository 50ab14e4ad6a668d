// SPDX-License-Identifier: MIT
#include "core/command_for_key.h"

#include <gtest/gtest.h>

namespace kestrix::core {
namespace {

using K = KeypadCommand;

// Checks which keypad input a typed character leads to, given the state of Alt and the decimal
// separator in use. Each row goes straight to CommandForKey, and an empty Expected means that the
// character must be ignored.
struct KeyCase {
    char Character;
    bool Alt;
    char Separator;
    std::optional<KeypadInput> Expected;
};

// Commands other than Digit carry 0 as their digit, so rows name a digit only where it counts.
KeypadInput In(K command, std::uint8_t digit = 0) {
    return {command, digit};
}

// Several near neighbours are told apart here: a carriage return is Equals but a line feed is
// nothing, and a comma is the point only while it is the separator.
TEST(CommandForKey, MapsTypedCharacters) {
    const KeyCase cases[] = {
        {'0', false, '.', In(K::Digit, 0)},
        {'7', false, '.', In(K::Digit, 7)},
        {'9', false, '.', In(K::Digit, 9)},
        {'.', false, '.', In(K::Point)},
        {'>', false, '.', In(K::Point)},
        {'+', false, '.', In(K::Add)},
        {'-', false, '.', In(K::Subtract)},
        {'_', false, '.', In(K::Subtract)},
        {'*', false, '.', In(K::Multiply)},
        {'/', false, '.', In(K::Divide)},
        {'=', false, '.', In(K::Equals)},
        {'\r', false, '.', In(K::Equals)},
        {'\x1b', false, '.', In(K::ToggleKeypad)},
        {'%', false, '.', In(K::Percent)},
        // "p" has no entry in the character map: only its accelerator reaches Percent.
        {'p', false, '.', In(K::Percent)},
        {'P', false, '.', In(K::Percent)},
        {'Y', false, '.', In(K::RaiseToPower)},
        {'a', false, '.', std::nullopt},
        {'k', false, '.', std::nullopt},
        {'\t', false, '.', std::nullopt},
        {'\n', false, '.', std::nullopt},
        {'\0', false, '.', std::nullopt},
        {'\xe9', false, '.', std::nullopt},
        {',', false, '.', std::nullopt},
        // A locale's own decimal separator types the point as well as "." does.
        {',', false, ',', In(K::Point)},
        {'.', false, ',', In(K::Point)},
        {'>', false, ',', In(K::Point)},
        // With Alt held only the accelerator letters answer.
        {'x', true, '.', In(K::CopyButton)},
        {'P', true, '.', In(K::Percent)},
        {'7', true, '.', std::nullopt},
        {'+', true, '.', std::nullopt},
        {'a', true, '.', std::nullopt},
    };
    for (const KeyCase& c : cases) {
        // Printed as a number because some characters are invisible. The step through unsigned
        // char shows '\xe9' as 233 even where char is signed and would give -23.
        EXPECT_EQ(CommandForKey(c.Character, c.Alt, c.Separator), c.Expected)
            << "character " << static_cast<int>(static_cast<unsigned char>(c.Character))
            << (c.Alt ? " with Alt" : "") << ", separator " << c.Separator;
    }
}

}  // namespace
}  // namespace kestrix::core
