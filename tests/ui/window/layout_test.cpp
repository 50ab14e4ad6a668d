// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QScreen>
#include <string>

#include "core/command_for_key.h"
#include "platform/controls/system_colors.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/main_window_layout.h"

namespace kestrix::ui {
namespace {

using platform::SystemColor;
using platform::TColor;

// Compares the main window's geometry, captions, fonts, stacking order, flags and icon with
// figures written out here, and checks that the caption accelerators agree with the key map. The
// button test looks up each live button by its number, so the order of the expected rows carries
// no meaning. The fixture gives each test its own window on which FormCreate has already run. The
// accelerator test does not use the expected rows; it takes its buttons from the program's own
// SpeedButtonTable().
struct ExpectedButton {
    int Number;
    const char* Caption;
    QRect Geometry;
    // Kept positive for reading; the test negates it, so 13 here must match a requested height of
    // -13.
    int FontHeight;
    // True stands for a font weight of 700, false for 400.
    bool Bold;
    TColor Colour;
};

// Blue and Red must stay above the table, whose rows read them while it is initialised.
const QColor Blue(0, 0, 164);
const QColor Red(125, 0, 0);
constexpr SystemColor Text = SystemColor::clBtnText;

// The keypad as designed, by button number.
const ExpectedButton Buttons[] = {
    {1, "1", {76, 124, 33, 33}, 13, true, Blue},
    {2, "3", {148, 124, 33, 33}, 13, true, Blue},
    {3, "4", {76, 88, 33, 33}, 13, true, Blue},
    {4, "&X Copy", {12, 60, 49, 22}, 11, false, Text},
    {5, "5", {112, 88, 33, 33}, 13, true, Blue},
    {6, "6", {148, 88, 33, 33}, 13, true, Blue},
    {7, "7", {76, 52, 33, 33}, 13, true, Blue},
    {8, "8", {112, 52, 33, 33}, 13, true, Blue},
    {9, "9", {148, 52, 33, 33}, 13, true, Blue},
    {10, "0", {76, 160, 33, 33}, 13, true, Blue},
    {11, "&neg", {112, 160, 33, 33}, 13, true, Blue},
    {12, ".", {148, 160, 33, 33}, 13, true, Blue},
    {13, "-", {220, 124, 33, 33}, 13, false, Red},
    {14, "*", {220, 88, 33, 33}, 13, false, Red},
    {15, "/", {220, 52, 33, 33}, 13, false, Red},
    {16, "+", {220, 160, 33, 33}, 13, false, Red},
    {17, "&C", {184, 124, 33, 33}, 13, false, Text},
    {18, "C&e", {184, 88, 33, 33}, 13, false, Text},
    {19, "&B", {184, 52, 33, 33}, 13, false, Text},
    {20, "=", {184, 160, 33, 33}, 13, false, Text},
    {21, "", {4, 4, 17, 37}, 13, false, Text},
    {22, "s&qr", {256, 52, 33, 33}, 13, false, Red},
    {23, "^&y", {256, 160, 33, 33}, 13, false, Red},
    {24, "&p%", {256, 88, 33, 33}, 13, false, Red},
    {25, "&inv", {256, 124, 33, 33}, 13, false, Red},
    {26, "2", {112, 124, 33, 33}, 13, true, Blue},
    {27, "&V Paste", {12, 84, 49, 22}, 11, false, Text},
    {28, "&Store", {12, 116, 49, 22}, 11, false, Text},
    {29, "&Recall", {12, 140, 49, 22}, 11, false, Text},
    {30, "C&lear", {12, 164, 49, 22}, 11, false, Text},
};

class LayoutTest : public ::testing::Test, public fixture::WindowFixture {};

TEST_F(LayoutTest, EveryButtonHasItsPlaceCaptionAndFont) {
    for (const ExpectedButton& expected : Buttons) {
        SCOPED_TRACE(expected.Number);
        const platform::TSpeedButton* button = form.SpeedButton(expected.Number);
        // ASSERT ends the whole test, not just this row, because the checks below dereference the
        // pointer.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->objectName(), QStringLiteral("SpeedButton%1").arg(expected.Number));
        EXPECT_EQ(button->geometry(), expected.Geometry);
        EXPECT_EQ(button->Caption(), expected.Caption);
        const platform::gdi::FontRequest font = button->FontRequest();
        EXPECT_EQ(font.Face, "Arial");
        EXPECT_EQ(font.Height, -expected.FontHeight) << "a character height";
        EXPECT_EQ(font.Weight, expected.Bold ? 700 : 400);
        EXPECT_FALSE(font.Italic || font.Underline || font.StrikeOut);
        EXPECT_EQ(font.CharSet, 0) << "ANSI";
        EXPECT_EQ(button->FontColor(), expected.Colour);
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(button->isCheckable());
        EXPECT_FALSE(button->accessibleName().isEmpty());
    }
}

TEST_F(LayoutTest, ControlsStackFromThePanelUpToTheMemoryKeys) {
    QStringList order;
    // Qt keeps child widgets in stacking order, the bottom one first, so this walk gives the order
    // from back to front. Children that are not widgets take no part in stacking and are skipped.
    for (QObject* child : form.children()) {
        if (child->isWidgetType()) {
            order << child->objectName();
        }
    }
    // The display's stand-in for screen readers draws nothing; it lies within the frame.
    QStringList expected{"Shape1", "Bevel1", "DisplayReadout"};
    // Buttons 5 to 26 lie below 1 to 4 and 27 to 30. With the three names above, that makes 3 + 22
    // + 8 = 33 widgets.
    for (int n = 5; n <= 26; ++n) {
        expected << QStringLiteral("SpeedButton%1").arg(n);
    }
    for (int n : {1, 2, 3, 4, 27, 28, 29, 30}) {
        expected << QStringLiteral("SpeedButton%1").arg(n);
    }
    EXPECT_EQ(order, expected);
    // The panel reaches 293 across and 46 + 151 = 197 down, past the 291 by 194 window, so its
    // right and bottom edges are cut off.
    EXPECT_EQ(fixture::FormAccess::Shape1(form).geometry(), QRect(0, 46, 293, 151));
    EXPECT_EQ(fixture::FormAccess::Shape1(form).Colour(), TColor(SystemColor::clBtnShadow));
    EXPECT_EQ(fixture::FormAccess::Bevel1(form).geometry(), QRect(24, 4, 265, 37));
}

TEST_F(LayoutTest, FixedSizeStayOnTopWindowThatMinimisesButNeverMaximises) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kestrix"));
    EXPECT_EQ(form.size(), QSize(291, 194));
    // Equal minimum and maximum sizes are what stop the user from resizing the window.
    EXPECT_EQ(form.minimumSize(), QSize(291, 194));
    EXPECT_EQ(form.maximumSize(), QSize(291, 194));
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(form.windowIcon().isNull());
    // Comparing lists also fixes the order of the sizes, smallest first.
    EXPECT_EQ(form.windowIcon().availableSizes(),
              (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
}

TEST_F(LayoutTest, ShownCentredOnTheScreen) {
    form.show();
    const QPoint screenCentre = form.screen()->availableGeometry().center();
    // The frame includes the title bar and borders. QRect::center() works in whole pixels, so a
    // span of 0 to 9 has its centre at 4; the allowance of 1 covers that rounding, for both axes
    // together.
    EXPECT_LE((form.frameGeometry().center() - screenCentre).manhattanLength(), 1);
}

// The key map and the captions agree: each caption's underlined letter (the one after its "&";
// no caption shows an "&" itself), typed in either case with or without Alt, runs the command of
// its own button, and no other letter answers with Alt held.
TEST_F(LayoutTest, EachCaptionsAcceleratorRunsItsOwnButtonsCommand) {
    std::string letters;
    for (const SpeedButtonLayout& layout : SpeedButtonTable()) {
        const std::string& caption = form.SpeedButton(layout.Number)->Caption();
        const std::size_t marker = caption.find('&');
        if (marker == std::string::npos) {
            continue;
        }
        SCOPED_TRACE(caption);
        // Guards the index below: an "&" at the very end of a caption would have no letter after
        // it.
        ASSERT_LT(marker + 1, caption.size());
        const QChar underlined = QLatin1Char(caption[marker + 1]);
        ASSERT_TRUE(underlined.isLetter());
        const char lower = underlined.toLower().toLatin1();
        const char upper = underlined.toUpper().toLatin1();
        // Gathered in lower case, because the closing loop looks up only 'a' to 'z'.
        letters += lower;
        for (const bool alt : {false, true}) {
            EXPECT_EQ(core::CommandForKey(lower, alt), layout.Command) << "alt " << alt;
            EXPECT_EQ(core::CommandForKey(upper, alt), layout.Command) << "alt " << alt;
        }
    }
    // Catches a caption that loses or gains its "&", which the loop above would pass over or
    // accept without complaint.
    EXPECT_EQ(letters.size(), 13U);
    for (char c = 'a'; c <= 'z'; ++c) {
        // Checks both directions at once: a gathered letter must have a command with Alt held, and
        // any other, such as 'a', must have none.
        EXPECT_EQ(core::CommandForKey(c, true).has_value(), letters.find(c) != std::string::npos)
            << c;
    }
}

}  // namespace
}  // namespace kestrix::ui
