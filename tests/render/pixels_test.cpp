// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include "platform/gdi/qt_device_context.h"
#include "render/display_painting.h"
#include "render/draw_styled_text.h"

namespace kestrix::render {
namespace {

using namespace platform::gdi;

const QColor Grey(212, 208, 200);  // the window's face colour behind the display
constexpr int ClientWidth = 291;
constexpr int ClientHeight = 194;
// Heavy "Courier New" at the default size: every character cell is 11 pixels wide.
constexpr int Cell = 11;

// The 32-bit RGB format has no alpha channel to blend into the result, so a pixel can be compared
// with a plain colour.
QImage Blank(int width = ClientWidth, int height = ClientHeight) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Grey);
    return image;
}

// The smallest box holding every pixel of the colour; empty when there is none.
QRect InkBox(const QImage& image, QColor colour = Qt::black) {
    // Starts as a null rectangle, which adds nothing when united with a pixel. If no pixel matches
    // it stays null, and its right() and bottom() are then -1. Only exact matches count, so
    // blended glyph edges are not ink.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// Text in black, transparent, in a font of the display's kind.
struct Drawing {
    std::string Text;
    int Align = 14;
    QRect Rect{20, 20, 200, 60};
    int X = -1;
    // Matters only when X is not -1; rectangle mode takes its place from Rect alone.
    int Y = -1;
    float Angle = 0.0F;
};

QImage Draw(const Drawing& d) {
    QImage image = Blank();
    QtDeviceContext dc(image);
    // QRect::right() and bottom() name the last pixel inside, while the drawing call wants the
    // edge just past it, hence the + 1. A box at 20 that is 200 wide has right() 219 and is passed
    // as 220.
    DrawStyledText(dc, d.Text,
                   {
                       .X = d.X,
                       .Y = d.Y,
                       .Left = d.Rect.left(),
                       .Top = d.Rect.top(),
                       .Right = d.Rect.right() + 1,
                       .Bottom = d.Rect.bottom() + 1,
                       .ShadowRed = 255,
                       .ShadowGreen = 255,
                       .ShadowBlue = 255,
                       .Align = d.Align,
                       .Style = 0,
                       .Angle = d.Angle,
                       .Weight = 1000,
                       .FaceName = "Courier New",
                   });
    return image;
}

TEST(DisplayPixels, TextSitsOnAWhiteStripAtTheRightOfTheDisplay) {
    QImage image = Blank();
    {
        // The inner block ends the device context before the image is read.
        QtDeviceContext dc(image);
        PaintDisplay(dc, "123", ClientWidth, ClientHeight);
    }
    const QRect ink = InkBox(image);
    // The text rectangle ends before x = 281, so 280 is the last column ink may use. The lower
    // bound allows a few pixels of empty space beside the last glyph.
    EXPECT_LE(ink.right(), ClientWidth - 11) << "ends left of x = ClientWidth - 10";
    EXPECT_GE(ink.right(), ClientWidth - 14);
    EXPECT_GE(ink.left(), ClientWidth - 10 - 3 * Cell);
    EXPECT_GE(ink.top(), 15);
    EXPECT_LE(ink.bottom(), 34);

    const QRect strip = InkBox(image, Qt::white);
    // Built from two corner points, both inside the strip: x runs from 291 - 9 - 264 = 18 to 281,
    // which is 264 pixels or 24 cells.
    EXPECT_EQ(strip, QRect(QPoint(ClientWidth - 9 - 24 * Cell, 16), QPoint(ClientWidth - 10, 35)))
        << "24 cells, one line high, moved one pixel right and down";
}

TEST(DisplayPixels, AFullEntryOverTheBlankRunLeavesNoGap) {
    QImage image = Blank();
    {
        QtDeviceContext dc(image);
        // Has 25 digits, one more than the run of 24 blanks, so the leftmost cell gets its white
        // only from the text's own backing.
        PaintDisplay(dc, "1234567890123456789012345", ClientWidth, ClientHeight);
    }
    const int left = ClientWidth - 9 - 25 * Cell;
    for (int y = 16; y <= 35; ++y) {
        for (int x = left; x <= ClientWidth - 10; ++x) {
            // An assertion and not an expectation, so a gap stops the test at its first pixel
            // instead of reporting each one.
            ASSERT_NE(image.pixelColor(x, y), Grey) << x << "," << y;
        }
    }
    EXPECT_EQ(image.pixelColor(left - 1, 20), Grey);
    EXPECT_EQ(InkBox(image, Qt::white).left(), left);
}

TEST(DisplayPixels, ARolledUpWindowClipsTextAndStrip) {
    QImage image = Blank(ClientWidth, 46);
    {
        QtDeviceContext dc(image);
        // Three lines of 20 pixels would reach y = 75. The rectangle ends at 46 - 10 = 36, and the
        // rows below it in the image would show anything that got past the clip. The strip may go
        // one pixel lower because it is shifted.
        PaintDisplay(dc, "8\n8\n8", ClientWidth, 46);
    }
    EXPECT_LE(InkBox(image).bottom(), 35);
    EXPECT_LE(InkBox(image, Qt::white).bottom(), 36);
}

TEST(TextPixels, PlacesSingleLinesLeftCentredAndRight) {
    struct Case {
        int Align;
        int ExpectedCentre;
    };
    const QRect rect(20, 20, 200, 60);
    // "HH" is two cells wide.
    const std::vector<Case> cases = {
        {14, rect.left() + Cell},
        {11, rect.left() + rect.width() / 2},
        {17, rect.right() + 1 - Cell},
    };
    // The centre of two cells lies one cell from the edge they touch: 20 + 11 on the left, 220 -
    // 11 on the right. The tolerance of 2 covers uneven space around the glyphs.
    for (const Case& c : cases) {
        const QRect ink = InkBox(Draw({"HH", c.Align, rect}));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_NEAR(ink.center().x(), c.ExpectedCentre, 2) << c.Align;
        EXPECT_TRUE(rect.contains(ink)) << c.Align;
    }
}

TEST(TextPixels, WrapsInsideTheRectangleAndClipsUnlessToldNotTo) {
    // Four words of four cells in a rectangle five cells wide and one and a half lines high.
    const QRect rect(20, 20, 5 * Cell, 30);
    // Two words need nine cells and only five fit, so there is one word to a line. Lines are 20
    // pixels high, so the second, from y = 40, is cut at 49.
    const QRect clipped = InkBox(Draw({"HHHH HHHH HHHH HHHH", 1, rect}));
    // Code 3 wraps like code 1 but does not clip, so the fourth line reaches down to about y =
    // 100.
    const QRect free = InkBox(Draw({"HHHH HHHH HHHH HHHH", 3, rect}));
    EXPECT_TRUE(rect.contains(clipped));
    EXPECT_GT(clipped.bottom(), rect.top() + 20) << "the second line shows in part";
    EXPECT_GT(free.bottom(), rect.bottom() + 40) << "four lines, unclipped";
    EXPECT_LE(free.right(), rect.right()) << "no line is wider than the rectangle";
}

TEST(TextPixels, EllipsesDrawTheShortenedTextAndLeaveTheCallersAlone) {
    const QRect rect(20, 20, 10 * Cell, 30);
    struct Case {
        int Align;
        std::string Text;
        std::string Seen;
    };
    // Each expected text is exactly ten cells. With a backslash code -3 keeps the end of the path,
    // and as "file.txt" and the dots need eleven cells, the f goes too; without one it cuts the
    // middle.
    const std::vector<Case> cases = {
        {-2, "ABCDEFGHIJKLMNOP", "ABCDEFG..."},
        {-3, "C:\\dir\\sub\\file.txt", "...ile.txt"},
        {-3, "ABCDEFGHIJKLMNOP", "ABC...MNOP"},
    };
    for (const Case& c : cases) {
        const std::string callers = c.Text;
        const QImage shortened = Draw({callers, c.Align, rect});
        EXPECT_EQ(callers, c.Text);
        // Whole images are compared: the shortened drawing must match, pixel for pixel, a plain
        // left-aligned drawing of the expected text.
        EXPECT_EQ(shortened, Draw({c.Seen, 14, rect})) << c.Seen;
    }
}

TEST(TextPixels, AMnemonicUnderlinesItsCharacterOnly) {
    const QRect rect(20, 20, 200, 30);
    // Code -2 does not set DT_NOPREFIX, so the ampersand is not drawn but marks the F. The letters
    // then fall in the same places in both images, and only the underline is left as a difference.
    const QImage marked = Draw({"&File", -2, rect});
    const QImage plain = Draw({"File", -2, rect});
    QRect difference;
    for (int y = 0; y < marked.height(); ++y) {
        for (int x = 0; x < marked.width(); ++x) {
            if (marked.pixel(x, y) != plain.pixel(x, y)) {
                difference |= QRect(x, y, 1, 1);
            }
        }
    }
    ASSERT_FALSE(difference.isEmpty());
    EXPECT_GE(difference.left(), rect.left());
    EXPECT_LE(difference.right(), rect.left() + Cell);
    EXPECT_GE(difference.top(), rect.top() + 15) << "below the baseline";
}

TEST(TextPixels, RotatedTextRunsUpward) {
    // The rectangle covers the whole image, so clipping cannot cut the turned text. Code 4 puts
    // the text's top left corner at the point 100, 150.
    const QRect upright = InkBox(Draw({"HHHHHH", 4, QRect(0, 0, 291, 194), 100, 150, 0.0F}));
    const QRect rotated = InkBox(Draw({"HHHHHH", 4, QRect(0, 0, 291, 194), 100, 150, 90.0F}));
    EXPECT_GT(upright.width(), 3 * upright.height());
    EXPECT_GT(rotated.height(), 3 * rotated.width());
    EXPECT_LT(rotated.bottom(), 150 + 2) << "turned counter-clockwise about its point";
    // Six cells of 11 pixels rise 66 above the point; the 4 more are tolerance.
    EXPECT_GT(rotated.top(), 150 - 6 * Cell - 4);
}

TEST(TextPixels, DrawsOnAWidgetsPainterToo) {
    QImage image = Blank();
    QPainter painter(&image);
    {
        // Here the context borrows a painter that the test made and ends itself, after the context
        // is gone and before the image is read.
        QtDeviceContext dc(painter);
        PaintDisplay(dc, "7", ClientWidth, ClientHeight);
    }
    painter.end();
    EXPECT_FALSE(InkBox(image).isEmpty());
}

}  // namespace
}  // namespace kestrix::render
