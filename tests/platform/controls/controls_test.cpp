// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "platform/controls/t_bevel.h"
#include "platform/controls/t_shape.h"
#include "platform/controls/t_speed_button.h"
#include "tests/support/contrast.h"

namespace kestrix::platform {
namespace {

// The design's colours differ from one another, so each pixel tells where it came from.
QRgb Rgb(SystemColor colour) {
    return ColorOf(colour).rgb();
}

class SpeedButtonTest : public ::testing::Test {
protected:
    // The button is 49 by 22, so in a grabbed image its columns run from 0 to 48 and its rows from
    // 0 to 21; the pixel positions in the tests below rest on this size. Expected colours come
    // from ColorOf while the window carries the DarkDesktop palette, so drawing from the palette
    // fails wherever the two differ.
    SpeedButtonTest() {
        window_.setPalette(kestrix::testing::DarkDesktop::Palette());
        window_.resize(100, 60);
        button_->setGeometry(10, 10, 49, 22);
        button_->SetFont({"Arial", 11, false, SystemColor::clBtnText});
    }

    // Grabbing renders the button without showing the window. RGB32 makes each pixel opaque, so it
    // can be compared directly with Rgb().
    QImage Drawn() { return button_->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The box around the pixels of the colour, or close to it where the glyphs' edges are
    // smoothed, inside the button's edges.
    static QRect Ink(const QImage& image, QRgb colour) {
        // A pixel counts when each channel is less than 60 away. For the blue (0, 0, 164) a black
        // pixel does not count, since its blue channel is 164 away.
        auto near = [colour](QRgb pixel) {
            return std::abs(qRed(pixel) - qRed(colour)) < 60 &&
                   std::abs(qGreen(pixel) - qGreen(colour)) < 60 &&
                   std::abs(qBlue(pixel) - qBlue(colour)) < 60;
        };
        // Uniting with a null rectangle gives the other one, so the first hit starts the box, and
        // with no hit at all the box stays empty.
        QRect box;
        // The margin of two pixels skips both rings of the raised edge, whose colours could
        // otherwise be taken for the caption's.
        for (int y = 2; y < image.height() - 2; ++y) {
            for (int x = 2; x < image.width() - 2; ++x) {
                if (near(image.pixel(x, y))) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        return box;
    }

    // The window must be declared before the button, which takes it as parent when it is
    // initialised and is deleted by it.
    QWidget window_;
    TSpeedButton* button_ = new TSpeedButton(&window_);
};

TEST_F(SpeedButtonTest, LooksRaisedAndSinksWhilePressed) {
    const QImage up = Drawn();
    EXPECT_EQ(up.pixel(0, 0), Rgb(SystemColor::clBtnHighlight));
    // The light left edge reaches row 20 only: the bottom row, 21, belongs to the dark edge.
    EXPECT_EQ(up.pixel(0, 20), Rgb(SystemColor::clBtnHighlight));
    EXPECT_EQ(up.pixel(48, 21), Rgb(SystemColor::cl3DDkShadow));
    EXPECT_EQ(up.pixel(1, 1), Rgb(SystemColor::cl3DLight));
    EXPECT_EQ(up.pixel(47, 20), Rgb(SystemColor::clBtnShadow));
    // The middle shows the bare face because no caption has been set.
    EXPECT_EQ(up.pixel(24, 11), Rgb(SystemColor::clBtnFace));

    button_->setDown(true);
    const QImage down = Drawn();
    // Pressing swaps the outer edges: the top left corner takes the dark colour that the bottom
    // right one had, and the other way round.
    EXPECT_EQ(down.pixel(0, 0), Rgb(SystemColor::cl3DDkShadow));
    EXPECT_EQ(down.pixel(1, 1), Rgb(SystemColor::clBtnShadow));
    EXPECT_EQ(down.pixel(48, 21), Rgb(SystemColor::clBtnHighlight));
}

TEST_F(SpeedButtonTest, TheCaptionSitsInTheMiddleWithItsAcceleratorUnderlined) {
    button_->SetCaption("X");
    const QRect plain = Ink(Drawn(), qRgb(0, 0, 0));
    button_->SetCaption("&X");
    const QRect marked = Ink(Drawn(), qRgb(0, 0, 0));
    ASSERT_FALSE(plain.isEmpty());
    // The underline may only add rows at the bottom. A changed top would mean that the marker
    // moved the letter or was drawn as a character.
    EXPECT_EQ(marked.top(), plain.top());
    EXPECT_GT(marked.bottom(), plain.bottom()) << "a line below the letter";
    // The sum of the left and right columns is twice the centre. The middle column of 49 is 24,
    // hence 48, and a difference of 2 allows the caption to be one pixel off.
    EXPECT_LE(std::abs((plain.left() + plain.right()) - 48), 2) << "centred across";

    button_->setDown(true);
    const QRect pressed = Ink(Drawn(), qRgb(0, 0, 0));
    // The caption is still "&X", so the pressed box is compared with the marked one: it moves one
    // pixel right and one down.
    EXPECT_EQ(pressed.topLeft(), marked.topLeft() + QPoint(1, 1));
}

TEST_F(SpeedButtonTest, DrawsItsCaptionInItsOwnColour) {
    button_->SetCaption("&Store");
    button_->SetFontColor(QColor(0, 0, 164));
    EXPECT_FALSE(Ink(Drawn(), qRgb(0, 0, 164)).isEmpty());
    button_->SetFontColor(SystemColor::clBtnHighlight);
    EXPECT_TRUE(Ink(Drawn(), qRgb(0, 0, 164)).isEmpty());
    // Ink leaves out the button's edges, so the highlight colour found here comes from the caption
    // and not from the raised edge, which has the same colour.
    EXPECT_GT(Ink(Drawn(), Rgb(SystemColor::clBtnHighlight)).width(), 15);
}

TEST_F(SpeedButtonTest, ClicksOnReleaseOverItAndNeverTakesTheFocus) {
    window_.setFocusPolicy(Qt::StrongFocus);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    window_.setFocus();
    QSignalSpy clicks(button_, &QAbstractButton::clicked);

    // A press alone must not click; the count rises only with the release.
    QTest::mousePress(button_, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseRelease(button_, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);

    QTest::mousePress(button_, Qt::LeftButton, {}, QPoint(5, 5));
    // The button is 49 pixels wide, so a release at column 60 falls outside it and cancels the
    // click. The right button gives none either, and the count stays at 1.
    QTest::mouseRelease(button_, Qt::LeftButton, {}, QPoint(60, 5));
    QTest::mouseClick(button_, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1);

    EXPECT_EQ(button_->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(window_.hasFocus());
}

TEST(Bevel, ALoweredOnePixelFrameWithAClearInside) {
    QWidget window;
    window.setPalette(kestrix::testing::DarkDesktop::Palette());
    window.resize(300, 50);
    auto* bevel = new TBevel(&window);
    // The frame covers columns 24 to 288 and rows 4 to 40, as 24 + 265 - 1 = 288 and 4 + 37 - 1 =
    // 40.
    bevel->setGeometry(24, 4, 265, 37);
    QImage image(300, 50, QImage::Format_RGB32);
    // A colour of its own marks the pixels that the bevel leaves alone.
    image.fill(qRgb(1, 2, 3));
    // DrawChildren without DrawWindowBackground keeps Qt from filling the widget's background,
    // which would hide whether the inside is really clear.
    bevel->render(&image, QPoint(24, 4), QRegion(), QWidget::DrawChildren);
    const QRgb shadow = Rgb(SystemColor::clBtnShadow);
    const QRgb highlight = Rgb(SystemColor::clBtnHighlight);
    EXPECT_EQ(image.pixel(24, 4), shadow);
    // The corners show where the two colours meet: the shadow's top line ends at column 287 and
    // its left line takes the bottom left corner, while the highlight has the whole right column
    // and the bottom row from column 25 on.
    EXPECT_EQ(image.pixel(287, 4), shadow);
    EXPECT_EQ(image.pixel(24, 40), shadow);
    EXPECT_EQ(image.pixel(288, 4), highlight);
    EXPECT_EQ(image.pixel(288, 40), highlight);
    EXPECT_EQ(image.pixel(25, 40), highlight);
    EXPECT_EQ(image.pixel(100, 20), qRgb(1, 2, 3)) << "the inside is left as it was";
    EXPECT_EQ(image.pixel(289, 20), qRgb(1, 2, 3));
}

TEST(Shape, FillsItsRectangleAndLetsTheMouseThrough) {
    QWidget window;
    window.setPalette(kestrix::testing::DarkDesktop::Palette());
    auto* shape = new TShape(&window, SystemColor::clBtnShadow);
    shape->setGeometry(0, 0, 30, 20);
    const QImage image = shape->grab().toImage();
    EXPECT_EQ(image.pixel(0, 0), Rgb(SystemColor::clBtnShadow));
    // The last column and row of a 30 by 20 shape, so the fill reaches the far corner.
    EXPECT_EQ(image.pixel(29, 19), Rgb(SystemColor::clBtnShadow));
    // With this attribute Qt passes mouse events on to the widget beneath, so a shape laid over
    // other controls does not block them.
    EXPECT_TRUE(shape->testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
}  // namespace kestrix::platform
