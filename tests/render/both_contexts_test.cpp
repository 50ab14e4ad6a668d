// SPDX-License-Identifier: MIT
// The same calls on the screen's context and on the recording one, laid out with the screen's
// faces on a surface of the same size: the same results, and the glyphs where the layout says.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>

#include "platform/gdi/qt_device_context.h"
#include "render/draw_styled_text.h"
#include "tests/support/recording_device_context.h"

namespace kestrix::render {
namespace {

using namespace platform::gdi;

constexpr int SurfaceWidth = 400;
constexpr int SurfaceHeight = 200;
const QColor Paper(212, 208, 200);

// At `scale` device pixels to the unit, as on a scaled desktop.
QImage Blank(int height = SurfaceHeight, int scale = 1) {
    QImage image(SurfaceWidth * scale, height * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Paper);
    return image;
}

// Black text on the paper, in Arial unless a case says otherwise.
StyledText Call(int effect, int align, Rect rect, int style = 0) {
    return {
        .Effect = effect,
        .Left = rect.Left,
        .Top = rect.Top,
        .Right = rect.Right,
        .Bottom = rect.Bottom,
        .ShadowRed = 255,
        .Align = align,
        .Style = style,
        .FontHeight = -18,
        .FaceName = "Arial",
    };
}

struct Drawn {
    int Result = 0;
    QImage Image;
    std::vector<RecordedCall> Passes;
};

Drawn OnBoth(const std::string& text, const StyledText& call, int height = SurfaceHeight,
             int scale = 1) {
    Drawn drawn;
    drawn.Image = Blank(height, scale);
    int onScreen = 0;
    {
        QtDeviceContext dc(drawn.Image);
        onScreen = DrawStyledText(dc, text, call);
    }
    std::vector<RecordedCall> log;
    RecordingDeviceContext recording(log, QtDeviceContext::FaceFor, {0, 0, SurfaceWidth, height});
    drawn.Result = DrawStyledText(recording, text, call);
    EXPECT_EQ(onScreen, drawn.Result) << text << ": both contexts give the same result";
    drawn.Passes = recording.Passes();
    return drawn;
}

// The smallest box holding every pixel that is not paper; empty when there is none.
QRect Ink(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != Paper) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

std::vector<TextRun> Moved(std::vector<TextRun> runs, int dx, int dy) {
    for (TextRun& run : runs) {
        run.X += dx;
        run.Y += dy;
    }
    return runs;
}

// A pass at (dx, dy) is the face's layout moved by exactly (dx, dy), whatever the leftover room.
TEST(BothContexts, EveryPassIsTheFacesLayoutMoved) {
    struct Case {
        const char* Name;
        std::string Text;
        int Effect;
        int Align;
        int X;
        Rect Box;
    };
    const std::vector<Case> cases = {
        {"centred, odd room", "123", 1, 11, -1, {0, 10, 95, 60}},
        {"centred, even room", "123", 1, 11, -1, {0, 10, 96, 60}},
        {"centred at the bottom", "1234567", 3, 12, -1, {17, 10, 333, 60}},
        {"centred in the middle, opaque", "12.5", 10, 10, -1, {5, 5, 250, 50}},
        {"wrapped and centred", "one two three four", 2, 0, -1, {3, 10, 102, 120}},
        {"wrapped, centred, unclipped", "one two three four", 8, 4, -1, {3, 10, 102, 120}},
        {"right", "123", 1, 17, -1, {0, 10, 95, 60}},
        {"point, centred on the baseline", "123", 2, 0, 101, {0, 0, 400, 200}},
        {"point, centred at the top", "123", 7, 1, 100, {0, 0, 400, 200}},
        {"point, right at the bottom", "123", 1, 8, 150, {0, 0, 400, 200}},
    };
    for (const Case& c : cases) {
        StyledText call = Call(c.Effect, c.Align, c.Box, 2);
        call.Depth = 2;
        call.X = c.X;
        call.Y = 50;
        const Drawn drawn = OnBoth(c.Text, call);
        ASSERT_FALSE(drawn.Passes.empty()) << c.Name;
        const RecordedCall& face = drawn.Passes.back();
        ASSERT_FALSE(face.Runs.empty()) << c.Name;
        for (const RecordedCall& pass : drawn.Passes) {
            if (pass.Text != face.Text) {
                continue;  // the opaque backing's blank run
            }
            const int dx = c.X == -1 ? pass.Box.Left - face.Box.Left : pass.X - face.X;
            const int dy = c.X == -1 ? pass.Box.Top - face.Box.Top : pass.Y - face.Y;
            EXPECT_EQ(pass.Runs, Moved(face.Runs, dx, dy)) << c.Name << " at " << dx << "," << dy;
        }
    }
}

// On the screen: the same text drawn in a rectangle one pixel further right and down, or at a
// point one pixel further, is the same picture moved by one pixel, underline included.
TEST(BothContexts, OnTheScreenAMovedRectangleMovesThePictureByAsMuch) {
    struct Case {
        const char* Name;
        int Align;
        int X;
        Rect Box;
    };
    const std::vector<Case> cases = {
        {"centred, odd room", 11, -1, {0, 10, 95, 60}},
        {"centred, even room", 11, -1, {0, 10, 96, 60}},
        {"centred at the bottom", 12, -1, {20, 10, 333, 60}},
        {"wrapped and centred", 0, -1, {3, 10, 102, 120}},
        {"point, centred", 0, 101, {0, 0, 400, 200}},
    };
    for (const Case& c : cases) {
        for (const std::string text : {"123", "1234", "One two three"}) {
            StyledText call = Call(0, c.Align, c.Box, 2);
            call.X = c.X;
            call.Y = 50;
            const QImage here = OnBoth(text, call).Image;
            call.Left += 1;
            call.Right += 1;
            call.Top += 1;
            call.Bottom += 1;
            if (c.X != -1) {
                call.X += 1;
                call.Y += 1;
            }
            const QImage there = OnBoth(text, call).Image;
            const QRect ink = Ink(here);
            ASSERT_FALSE(ink.isEmpty()) << c.Name << " " << text;
            EXPECT_EQ(Ink(there), ink.translated(1, 1)) << c.Name << " " << text;
            EXPECT_EQ(there.copy(ink.translated(1, 1)), here.copy(ink)) << c.Name << " " << text;
        }
    }
}

// Spacing is added after each character and never takes one away: with spacing far below the
// glyphs' width every character stands at the same place, in every alignment, inside the
// rectangle when it clips; at the right the glyphs end at its right edge.
TEST(BothContexts, NegativeSpacingStacksTheGlyphsInEveryAlignment) {
    struct Case {
        const char* Name;
        int Align;
        int X;
        int Left;
    };
    // Point mode clips to the rectangle (20, 20, 380, 180) too, unless Left is negative.
    const std::vector<Case> cases = {
        {"left", 14, -1, 20},
        {"centred", 11, -1, 20},
        {"right", 17, -1, 20},
        {"right, unclipped", 27, -1, 20},
        {"wrapped left", 1, -1, 20},
        {"wrapped centred", 0, -1, 20},
        {"wrapped right", 2, -1, 20},
        {"point, left", 4, 200, 20},
        {"point, centred", 1, 200, 20},
        {"point, right", 7, 200, 20},
        {"point, unclipped", 4, 200, -1},
    };
    for (const int scale : {1, 2}) {
        QSize stack;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + " at scale " + std::to_string(scale));
            StyledText call = Call(0, c.Align, {c.Left, 20, 380, 180});
            call.CharExtra = -20;
            call.X = c.X;
            call.Y = 60;
            const Drawn drawn = OnBoth("ABCD", call, SurfaceHeight, scale);
            ASSERT_EQ(drawn.Passes.size(), 1U);
            const auto& runs = drawn.Passes[0].Runs;
            ASSERT_EQ(runs.size(), 1U);
            EXPECT_EQ(runs[0].Chars, "ABCD");
            EXPECT_EQ(runs[0].Width, 0);
            const QRect ink = Ink(drawn.Image);
            ASSERT_FALSE(ink.isEmpty());
            if (stack.isEmpty()) {
                stack = ink.size();
            }
            EXPECT_EQ(ink.size(), stack) << "the same four glyphs on one another";
            const bool right = c.Align == 17 || c.Align == 27 || c.Align == 2;
            if (right) {
                EXPECT_LE(ink.right(), 380 * scale - 1) << "the glyphs end inside the edge";
                EXPECT_GE(ink.right(), 380 * scale - 2 * scale) << "at the edge";
            }
        }
    }
}

// The result is the height of the whole text, whatever part of it the clip or the surface lets
// show, and what measuring gives.
TEST(BothContexts, TheResultIsTheHeightOfTheWholeText) {
    const std::string fourLines = "1\n2\n3\n4";
    const std::string twelveLines = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12";
    const std::string wrapped = "one two three four five six seven eight nine ten eleven";
    struct Case {
        const char* Name;
        const std::string& Text;
        int Effect;
        int Align;
        Rect Box;
        int SurfaceHeight;
        // Lines in Arial and in the recording context's cells.
        int Lines;
        int CellLines;
    };
    const std::vector<Case> cases = {
        {"four lines in a rectangle 20 high", fourLines, 0, 1, {10, 10, 200, 30}, 200, 4, 4},
        {"unclipped, longer than the surface", twelveLines, 0, 3, {10, 0, 200, 100}, 200, 12, 12},
        {"the same, measured", twelveLines, -1, 3, {10, 0, 200, 100}, 200, 12, 12},
        {"below the surface altogether", fourLines, 1, 2, {10, 300, 200, 400}, 200, 4, 4},
        {"unwrapped lines, clipped", twelveLines, 2, 7, {10, 10, 200, 40}, 200, 12, 12},
        {"wrapped past the bottom", wrapped, 8, 0, {10, 10, 90, 50}, 60, 7, 6},
        {"wrapped past the bottom, measured", wrapped, -1, 0, {10, 10, 90, 50}, 60, 7, 6},
        {"opaque backing", twelveLines, 10, 2, {10, 10, 200, 40}, 60, 12, 12},
    };
    for (const Case& c : cases) {
        StyledText call = Call(c.Effect, c.Align, c.Box);
        call.Depth = 1;
        const int lineHeight =
            QtDeviceContext::FaceFor({.Height = -18, .Face = "Arial"})->LineHeight();
        EXPECT_EQ(OnBoth(c.Text, call, c.SurfaceHeight).Result, c.Lines * lineHeight) << c.Name;
        // On the recording context's own cells too.
        RecordingDeviceContext cells;
        EXPECT_EQ(DrawStyledText(cells, c.Text, call),
                  c.CellLines * RecordingDeviceContext::LineHeight)
            << c.Name;
    }
}

}  // namespace
}  // namespace kestrix::render
