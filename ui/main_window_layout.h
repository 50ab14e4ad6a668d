// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <tuple>

#include <QColor>
#include <QRect>

#include "core/keypad_command.h"
#include "platform/controls/system_colors.h"

namespace kestrix::ui {

// The main window as designed, in logical pixels at 96 pixels per inch.
inline constexpr int DesignClientWidth = 291;
inline constexpr int DesignClientHeight = 194;
// The dark panel behind the keypad; it reaches past the client area and is cut off there.
inline constexpr QRect Shape1Geometry{0, 46, 293, 151};
// The sunken frame around the display text.
inline constexpr QRect Bevel1Geometry{24, 4, 265, 37};
// The keys' grid begins here; the clipboard and memory column lies left of it.
inline constexpr int KeyGridLeft = 76;

// Where a control comes when a screen reader reads the window as the eye does: the display
// strip first, then the clipboard and memory column, then the keys row by row; within each,
// top to bottom and left to right.
inline std::tuple<int, int, int> ReadingPlace(const QRect& geometry) {
    const int block = geometry.bottom() < Shape1Geometry.top() ? 0
                      : geometry.left() < KeyGridLeft          ? 1
                                                               : 2;
    return {block, geometry.top(), geometry.left()};
}

// One speed button: where it sits, what it says and in which font, and what a click runs. The
// roll button runs no calculator command; its click goes to SpeedButton21Click.
struct SpeedButtonLayout {
    int Number = 0;
    std::string_view Caption;
    std::string_view AccessibleName;
    QRect Geometry;
    int FontHeight = 13;
    bool Bold = false;
    platform::TColor FontColor = platform::SystemColor::clBtnText;
    std::optional<core::KeypadInput> Command;
};

inline const QColor DigitBlue(0, 0, 164);
inline const QColor OperatorRed(125, 0, 0);
// The "Store" caption while the memory holds a value: a green that stands out from the black
// caption and from the blue and red keys, at about 5:1 against the button face.
inline const QColor MemoryIndicatorGreen(0, 120, 0);

// The 30 speed buttons from the bottom of the stacking order to the top.
inline const std::array<SpeedButtonLayout, 30>& SpeedButtonTable() {
    using core::KeypadCommand;
    using core::KeypadInput;
    using platform::SystemColor;
    constexpr SystemColor Text = SystemColor::clBtnText;
    auto digit = [](std::uint8_t d) { return KeypadInput{KeypadCommand::Digit, d}; };
    auto command = [](KeypadCommand c) { return KeypadInput{c, 0}; };
    // One row a button, as the design lists them.
    // clang-format off
    static const std::array<SpeedButtonLayout, 30> table = {{
        {5, "5", "Five", {112, 88, 33, 33}, 13, true, DigitBlue, digit(5)},
        {6, "6", "Six", {148, 88, 33, 33}, 13, true, DigitBlue, digit(6)},
        {7, "7", "Seven", {76, 52, 33, 33}, 13, true, DigitBlue, digit(7)},
        {8, "8", "Eight", {112, 52, 33, 33}, 13, true, DigitBlue, digit(8)},
        {9, "9", "Nine", {148, 52, 33, 33}, 13, true, DigitBlue, digit(9)},
        {10, "0", "Zero", {76, 160, 33, 33}, 13, true, DigitBlue, digit(0)},
        {11, "&neg", "Change sign", {112, 160, 33, 33}, 13, true, DigitBlue,
         command(KeypadCommand::Negate)},
        {12, ".", "Decimal point", {148, 160, 33, 33}, 13, true, DigitBlue,
         command(KeypadCommand::Point)},
        {13, "-", "Subtract", {220, 124, 33, 33}, 13, false, OperatorRed,
         command(KeypadCommand::Subtract)},
        {14, "*", "Multiply", {220, 88, 33, 33}, 13, false, OperatorRed,
         command(KeypadCommand::Multiply)},
        {15, "/", "Divide", {220, 52, 33, 33}, 13, false, OperatorRed,
         command(KeypadCommand::Divide)},
        {16, "+", "Add", {220, 160, 33, 33}, 13, false, OperatorRed, command(KeypadCommand::Add)},
        {17, "&C", "Clear all", {184, 124, 33, 33}, 13, false, Text,
         command(KeypadCommand::AllClear)},
        {18, "C&e", "Clear entry", {184, 88, 33, 33}, 13, false, Text,
         command(KeypadCommand::ClearEntry)},
        {19, "&B", "Backspace", {184, 52, 33, 33}, 13, false, Text,
         command(KeypadCommand::Backspace)},
        {20, "=", "Equals", {184, 160, 33, 33}, 13, false, Text, command(KeypadCommand::Equals)},
        {21, "", "Roll keypad", {4, 4, 17, 37}, 13, false, Text, std::nullopt},
        {22, "s&qr", "Square root", {256, 52, 33, 33}, 13, false, OperatorRed,
         command(KeypadCommand::SquareRoot)},
        {23, "^&y", "Power", {256, 160, 33, 33}, 13, false, OperatorRed,
         command(KeypadCommand::RaiseToPower)},
        {24, "&p%", "Percent", {256, 88, 33, 33}, 13, false, OperatorRed,
         command(KeypadCommand::Percent)},
        {25, "&inv", "Reciprocal", {256, 124, 33, 33}, 13, false, OperatorRed,
         command(KeypadCommand::Inverse)},
        {26, "2", "Two", {112, 124, 33, 33}, 13, true, DigitBlue, digit(2)},
        {1, "1", "One", {76, 124, 33, 33}, 13, true, DigitBlue, digit(1)},
        {2, "3", "Three", {148, 124, 33, 33}, 13, true, DigitBlue, digit(3)},
        {3, "4", "Four", {76, 88, 33, 33}, 13, true, DigitBlue, digit(4)},
        {4, "&X Copy", "Copy", {12, 60, 49, 22}, 11, false, Text,
         command(KeypadCommand::CopyButton)},
        {27, "&V Paste", "Paste", {12, 84, 49, 22}, 11, false, Text,
         command(KeypadCommand::PasteButton)},
        {28, "&Store", "Memory store", {12, 116, 49, 22}, 11, false, Text,
         command(KeypadCommand::MemoryStore)},
        {29, "&Recall", "Memory recall", {12, 140, 49, 22}, 11, false, Text,
         command(KeypadCommand::MemoryRecall)},
        {30, "C&lear", "Memory clear", {12, 164, 49, 22}, 11, false, Text,
         command(KeypadCommand::MemoryClear)},
    }};
    // clang-format on
    return table;
}

// The number of the button whose click runs the command; 0 when no button does.
inline int ButtonNumberOf(core::KeypadCommand command) {
    for (const SpeedButtonLayout& layout : SpeedButtonTable()) {
        if (layout.Command && layout.Command->Command == command) {
            return layout.Number;
        }
    }
    return 0;
}

}  // namespace kestrix::ui
