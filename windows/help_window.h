// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

#include <QRect>

#include "platform/controls/accessibility.h"
#include "platform/controls/t_button.h"
#include "platform/controls/t_image.h"
#include "platform/controls/t_label.h"
#include "platform/controls/t_tool_form.h"
#include "windows/arrow_line.h"

namespace kestrix::windows {

class TForm2;

namespace fixture {
class HelpAccess;
}

// The help window: a picture of the calculator with captions around it, thin lines tying each
// caption to what it names, a short introduction, and buttons to close the help or go on to the
// About window.
class TForm3 final : public platform::TToolForm, public platform::AccessibleReadingOrder {
public:
    explicit TForm3(TForm2& about);

private:
    // Tests read the controls' layout through this one door; they press them as people do.
    friend class fixture::HelpAccess;

    // Label1 to Label12.
    platform::TLabel* Label(int number) const;
    // The connector lines Line1 to Line6 and Line11 to Line15; nullptr for other numbers.
    TLine* Line(int number) const;

    // The captions, the picture and the buttons, row by row; the connector lines are not read.
    QList<QWidget*> ReadingOrder() const override;

    // "Close Help": hides the window.
    void Button1Click();
    // "About": hides the window and brings the About window to the front.
    void Button2Click();

    TForm2& about_;
    platform::TImage* Image1;
    platform::TButton* Button1;
    platform::TButton* Button2;
    std::array<platform::TLabel*, 12> labels_{};
    std::array<TLine*, 15> lines_{};
};

// The help window's layout, one table per kind of control, for the window and its tests.
// Bounds are those of the faces the layout was made for. Every caption but the introduction is
// then fitted to its text in the face that draws it, keeping its top and its anchored edge: the
// edge its connector line leaves from, or the one away from the buttons beside it, else its left
// edge, as left-aligned text grows.
struct HelpLabel {
    int Number;
    std::string_view Text;
    QRect Bounds;
    int CharacterHeight;
    bool Bold;
    std::string_view Face;
    bool AnsiCharSet;
    platform::TLabel::Anchor Anchor = platform::TLabel::Anchor::Left;
};

// The captions whose line leaves from their right edge, and the note beside the buttons.
inline constexpr platform::TLabel::Anchor AnchorRight = platform::TLabel::Anchor::Right;

struct HelpLine {
    int Number;
    QRect Bounds;
    TLineDirection Direction;
};

struct HelpButton {
    std::string_view Caption;
    QRect Bounds;
    int TabOrder;
};

inline constexpr std::string_view HelpIntroduction =
    "Pindle's Kestrix can be operated entirely with the keyboard by using quick key shortcuts.  "
    "By rolling up the screen, keypad efficiency is maximized.  And like a real calculator it "
    "can never be obstructed by other windows.";

// clang-format off
inline constexpr std::array<HelpLabel, 12> HelpLabels{{
    {1, "Exit", {436, 134, 31, 20}, 16, true, "MS Sans Serif", false},
    {2, "Show/Hide Keypad", {4, 174, 151, 20}, 16, true, "MS Sans Serif", false},
    {3, "Menu", {161, 128, 45, 20}, 16, true, "MS Sans Serif", false},
    {4, "Minimize", {376, 98, 70, 20}, 16, true, "MS Sans Serif", false},
    {5, "Keypad", {500, 314, 60, 20}, 16, true, "MS Sans Serif", false},
    {6, "Data Display", {336, 42, 103, 20}, 16, true, "MS Sans Serif", false},
    {7, "(Right Mouse Click Shows Menu)", {332, 62, 194, 16}, 13, false, "MS Sans Serif", false, AnchorRight},
    {8, "Copy Value to Clipboard", {4, 266, 137, 13}, 11, true, "MS Sans Serif", false, AnchorRight},
    {9, "Paste Value from Clipboard", {4, 310, 154, 13}, 11, true, "MS Sans Serif", false},
    {10, "Memory Buttons", {28, 350, 91, 13}, 11, true, "MS Sans Serif", false, AnchorRight},
    {11, "(Also works with Mouse Wheel)", {4, 194, 148, 13}, 9, false, "MS Sans Serif", true},
    {12, HelpIntroduction, {16, 20, 281, 97}, 13, false, "Arial", true},
}};
// clang-format on

inline constexpr std::array<HelpLine, 11> HelpLines{{
    {1, {404, 152, 89, 41}, TLineDirection::drUpDown},
    {2, {88, 208, 89, 41}, TLineDirection::drLeftRight},
    {3, {88, 276, 111, 37}, TLineDirection::drLeftRight},
    {4, {360, 120, 89, 69}, TLineDirection::drUpDown},
    {5, {344, 304, 153, 41}, TLineDirection::drLeftRight},
    {6, {288, 80, 121, 149}, TLineDirection::drUpDown},
    {11, {120, 336, 73, 41}, TLineDirection::drLeftRight},
    {12, {144, 252, 45, 41}, TLineDirection::drLeftRight},
    {13, {44, 212, 89, 17}, TLineDirection::drUpDown},
    {14, {136, 148, 89, 41}, TLineDirection::drUpDown},
    {15, {44, 294, 89, 17}, TLineDirection::drUpDown},
}};

inline constexpr std::array<HelpButton, 2> HelpButtons{{
    {"Close Help", {536, 12, 87, 25}, 0},
    {"About", {536, 40, 87, 25}, 1},
}};

}  // namespace kestrix::windows
