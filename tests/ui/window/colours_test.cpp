// SPDX-License-Identifier: MIT
#include <string>

#include <gtest/gtest.h>
#include <QTest>

#include "platform/controls/system_colors.h"
#include "tests/support/contrast.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/main_window_layout.h"

namespace kestrix::ui {
namespace {

using platform::ColorOf;
using platform::SystemColor;
using testing::ContrastRatio;
using testing::InkIn;

// Captions this small need 4.5:1 to be read comfortably.
constexpr double Readable = 4.5;

// Renders the window with its child controls, shown or not. The fixed format lets whole images be
// compared with ==, which is false for images of different formats.
QImage Drawn(TForm1& form) {
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void Type(TForm1& form, const std::string& keys) {
    QTest::keyClicks(&form, QString::fromStdString(keys));
}

TEST(Colours, UnderADarkDesktopTheWindowKeepsItsLightDesignAndEveryCaptionStaysReadable) {
    // Declared ahead of the window so that the window is built under the dark desktop and is
    // destroyed before it ends.
    const testing::DarkDesktop dark;
    fixture::WindowFixture window;
    Type(window.form, "12.5");
    const QImage image = Drawn(window.form);
    const QColor face = ColorOf(SystemColor::clBtnFace);
    const QColor shadow = ColorOf(SystemColor::clBtnShadow);
    EXPECT_EQ(image.pixelColor(2, 43), face) << "the window's background";
    EXPECT_EQ(image.pixelColor(70, 100), shadow) << "the keypad panel";
    EXPECT_EQ(image.pixelColor(24, 20), shadow) << "the frame's left edge";
    EXPECT_EQ(image.pixelColor(288, 20), ColorOf(SystemColor::clBtnHighlight))
        << "the frame's right edge";
    for (const SpeedButtonLayout& layout : SpeedButtonTable()) {
        // A button without a caption has no text whose contrast could be measured.
        if (layout.Caption.empty()) {
            continue;
        }
        SCOPED_TRACE(std::string(layout.Caption));
        // Two pixels are trimmed from each side to keep the button's edges out; what remains is
        // face colour and caption, so the ink found is the caption's.
        const QRect inside = layout.Geometry.adjusted(2, 2, -2, -2);
        EXPECT_EQ(image.pixelColor(inside.topLeft()), face);
        EXPECT_GE(ContrastRatio(InkIn(image, inside, face), face), Readable);
    }
    // The text is right-aligned, so the typed "12.5" falls in this right-hand part of the display.
    const QRect displayEnd(200, 16, 80, 20);
    EXPECT_GE(ContrastRatio(InkIn(image, displayEnd, Qt::white), Qt::white), Readable);
}

TEST(Colours, ADesktopThatTurnsDarkWhileTheWindowIsOpenChangesNothing) {
    fixture::WindowFixture window;
    const QImage light = Drawn(window.form);
    const testing::DarkDesktop dark;
    EXPECT_EQ(Drawn(window.form), light);
}

TEST(Colours, TheMemoryIndicatorStandsOutFromTheFaceAndFromTheNormalCaption) {
    fixture::WindowFixture window;
    const QRect store = window.form.SpeedButton(28)->geometry();
    const QColor face = ColorOf(SystemColor::clBtnFace);
    Type(window.form, "5");
    // "Empty" refers to the memory: the display shows 5 in this image and in the next, so storing
    // the value is the only difference between them.
    const QImage empty = Drawn(window.form);
    Type(window.form, "s");
    const QImage holding = Drawn(window.form);

    const QRect inside = store.adjusted(2, 2, -2, -2);
    const QColor normal = InkIn(empty, inside, face);
    const QColor lit = InkIn(holding, inside, face);
    EXPECT_GE(ContrastRatio(lit, face), 3.0);
    EXPECT_GE(ContrastRatio(lit, normal), 3.0) << "plainly unlike the normal caption";
    for (int y = 0; y < empty.height(); ++y) {
        for (int x = 0; x < empty.width(); ++x) {
            // The button's own two-pixel edge counts as outside, so it must stay unchanged as
            // well. The assertion ends the test at the first differing pixel instead of reporting
            // thousands.
            if (!inside.contains(x, y)) {
                ASSERT_EQ(holding.pixel(x, y), empty.pixel(x, y))
                    << "only the caption changes, not at " << x << "," << y;
            }
        }
    }
    // Clearing the memory leaves the 5 on the display, so the whole image can be compared with the
    // first one.
    Type(window.form, "l");
    EXPECT_EQ(Drawn(window.form), empty) << "memory clear puts the normal caption back";
}

}  // namespace
}  // namespace kestrix::ui
