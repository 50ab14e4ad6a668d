// SPDX-License-Identifier: MIT
#include "windows/arrow_line.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QPainter>

#include "platform/controls/t_canvas.h"
#include "tests/support/recording_surface.h"
#include "tests/windows/pixels.h"

namespace kestrix::windows {
namespace {

using kestrix::testing::RecordingSurface;
using testing::Art;
using testing::PaintedAlone;

// Counts the repaints a line asks for instead of letting them reach the event loop.
class CountingLine final : public TLine {
public:
    // The line has no parent, so it belongs to the test that declares it and goes with that test's
    // scope.
    CountingLine() : TLine(nullptr) {}
    // The base version is not called, so a counted request goes no further and no paint event can
    // follow from it.
    void Invalidate() override { ++Repaints; }
    int Repaints = 0;
};

TEST(TLineCreate, StartsAsAShortBlackHorizontalLineWithoutHeads) {
    TLine line(nullptr);
    // The cases below that write a value already held, such as width 1 or factor 3, take these
    // defaults as their starting point and must change along with them.
    EXPECT_EQ(line.size(), QSize(65, 4));
    EXPECT_EQ(line.Direction(), TLineDirection::drLeftRight);
    EXPECT_EQ(line.LineColor(), QColor(Qt::black));
    EXPECT_EQ(line.ArrowColor(), QColor(Qt::black));
    EXPECT_EQ(line.LineWidth(), 1);
    EXPECT_FALSE(line.Arrow1());
    EXPECT_FALSE(line.Arrow2());
    EXPECT_EQ(line.ArrowFactor(), 3);
    EXPECT_EQ(line.focusPolicy(), Qt::NoFocus);
}

// One write to a fresh line. Before brings the line into its starting state, Write makes the one
// change under test, After judges the resulting state, and Repaints says whether that change had
// to ask for a repaint.
struct WriteCase {
    const char* Name;
    std::function<void(TLine&)> Before;
    std::function<void(TLine&)> Write;
    std::function<bool(const TLine&)> After;
    bool Repaints;
};

// Stands in for Before where the defaults are the starting state; an empty std::function would
// throw when called.
void NoSetup(TLine& /*line*/) {}

class TLineWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(TLineWrite, ChangesAndRepaintsOnlyAsItsRuleSays) {
    const WriteCase& c = GetParam();
    CountingLine line;
    c.Before(line);
    // Before may itself cause repaints, as when it sets a width and then a head, so the count
    // starts again just ahead of the write under test.
    line.Repaints = 0;
    c.Write(line);
    EXPECT_TRUE(c.After(line));
    if (c.Repaints) {
        // Any number above zero will do. A head put on a wide line changes both the head and the
        // width, so the test does not insist on exactly one request.
        EXPECT_GT(line.Repaints, 0);
    } else {
        EXPECT_EQ(line.Repaints, 0);
    }
}

// A property given the value it already has must stay quiet, and a new value must repaint. Width
// and heads depend on each other: a head brings a width of 3 down to 1, and with a head on, asking
// for 5 leaves 1 but still repaints, while asking for 1 does nothing. Zero widths and negative
// factors are taken as they are.
INSTANTIATE_TEST_SUITE_P(
    Rules, TLineWrite,
    ::testing::Values(
        WriteCase{
            "SameDirection", NoSetup, [](TLine& l) { l.SetDirection(TLineDirection::drLeftRight); },
            [](const TLine& l) { return l.Direction() == TLineDirection::drLeftRight; }, false},
        WriteCase{
            "NewDirection", NoSetup,
            [](TLine& l) { l.SetDirection(TLineDirection::drTopRightBottomLeft); },
            [](const TLine& l) { return l.Direction() == TLineDirection::drTopRightBottomLeft; },
            true},
        WriteCase{"SameLineColor", NoSetup, [](TLine& l) { l.SetLineColor(Qt::black); },
                  [](const TLine& l) { return l.LineColor() == QColor(Qt::black); }, false},
        WriteCase{"NewLineColorIsThePens", NoSetup, [](TLine& l) { l.SetLineColor(Qt::red); },
                  [](const TLine& l) {
                      // The line colour is held in the canvas pen, so both views of it must turn
                      // red, while the arrow colour must keep its black.
                      return l.LineColor() == QColor(Qt::red) && l.Canvas.Pen.Color == Qt::red &&
                             l.ArrowColor() == QColor(Qt::black);
                  },
                  true},
        WriteCase{"SameArrowColor", NoSetup, [](TLine& l) { l.SetArrowColor(Qt::black); },
                  [](const TLine& l) { return l.ArrowColor() == QColor(Qt::black); }, false},
        WriteCase{"NewArrowColorIsTheBrushs", NoSetup, [](TLine& l) { l.SetArrowColor(Qt::blue); },
                  [](const TLine& l) {
                      // The arrow colour is held in the canvas brush, and changing it must leave
                      // the line colour alone.
                      return l.Canvas.Brush.Color == Qt::blue && l.LineColor() == QColor(Qt::black);
                  },
                  true},
        WriteCase{"SameWidth", NoSetup, [](TLine& l) { l.SetLineWidth(1); },
                  [](const TLine& l) { return l.LineWidth() == 1; }, false},
        WriteCase{"WidthWithoutHeads", NoSetup, [](TLine& l) { l.SetLineWidth(3); },
                  [](const TLine& l) { return l.LineWidth() == 3 && l.Canvas.Pen.Width == 3; },
                  true},
        WriteCase{"ZeroWidthWithoutHeads", NoSetup, [](TLine& l) { l.SetLineWidth(0); },
                  [](const TLine& l) { return l.LineWidth() == 0; }, true},
        WriteCase{"HeadMakesAWideLineThin", [](TLine& l) { l.SetLineWidth(3); },
                  [](TLine& l) { l.SetArrow1(true); },
                  [](const TLine& l) { return l.Arrow1() && l.LineWidth() == 1; }, true},
        WriteCase{"WidthWithAHeadStaysOneButRepaints", [](TLine& l) { l.SetArrow2(true); },
                  [](TLine& l) { l.SetLineWidth(5); },
                  [](const TLine& l) { return l.LineWidth() == 1; }, true},
        WriteCase{"WidthOneWithAHeadDoesNothing", [](TLine& l) { l.SetArrow2(true); },
                  [](TLine& l) { l.SetLineWidth(1); },
                  [](const TLine& l) { return l.LineWidth() == 1; }, false},
        WriteCase{"HeadOffKeepsTheWidth",
                  [](TLine& l) {
                      // The width has to be set before the head: 4 is taken first and the head
                      // then cuts it to 1. Taking the head off again must not bring the 4 back.
                      l.SetLineWidth(4);
                      l.SetArrow1(true);
                  },
                  [](TLine& l) { l.SetArrow1(false); },
                  [](const TLine& l) { return !l.Arrow1() && l.LineWidth() == 1; }, true},
        WriteCase{"SameHead", NoSetup, [](TLine& l) { l.SetArrow2(false); },
                  [](const TLine& l) { return !l.Arrow2(); }, false},
        WriteCase{"SameFactor", NoSetup, [](TLine& l) { l.SetArrowFactor(3); },
                  [](const TLine& l) { return l.ArrowFactor() == 3; }, false},
        WriteCase{"AnyFactorIsTaken", NoSetup, [](TLine& l) { l.SetArrowFactor(-40); },
                  [](const TLine& l) { return l.ArrowFactor() == -40; }, true}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.Name); });

TEST(TLineStore, LeavesDefaultsOutAndKeepsTheDeclaredOrder) {
    TLine line(nullptr);
    // Both colours and the width are listed even at their starting values, whereas the direction,
    // the two heads and the factor are left out until they differ.
    EXPECT_EQ(line.StoredProperties(), (std::vector<TLineProperty>{
                                           {"LineColor", QColor(Qt::black)},
                                           {"ArrowColor", QColor(Qt::black)},
                                           {"LineWidth", 1},
                                       }));

    // Arrow1 is still false and so stays out of the second list. Vector equality also fixes the
    // order, which is the declared one and not simply the order of these calls.
    line.SetDirection(TLineDirection::drUpDown);
    line.SetArrow2(true);
    line.SetArrowFactor(5);
    EXPECT_EQ(line.StoredProperties(), (std::vector<TLineProperty>{
                                           {"Direction", TLineDirection::drUpDown},
                                           {"LineColor", QColor(Qt::black)},
                                           {"ArrowColor", QColor(Qt::black)},
                                           {"LineWidth", 1},
                                           {"Arrow2", true},
                                           {"ArrowFactor", 5},
                                       }));
}

TEST(TLineStore, AStoredHeadLoadedAfterTheWidthLeavesItAtOne) {
    TLine line(nullptr);
    // The entries are given in stored order, so the width of 4 comes before the head, and the head
    // then brings it down to 1.
    line.LoadProperties({
        {"LineColor", QColor(Qt::red)},
        {"ArrowColor", QColor(Qt::black)},
        {"LineWidth", 4},
        {"Arrow1", true},
    });
    EXPECT_EQ(line.LineWidth(), 1);
    EXPECT_EQ(line.LineColor(), QColor(Qt::red));
    EXPECT_TRUE(line.Arrow1());

    TLine copy(nullptr);
    // The list written out now holds width 1 and not the 4 that was loaded, so loading and storing
    // once more must change nothing.
    copy.LoadProperties(line.StoredProperties());
    EXPECT_EQ(copy.StoredProperties(), line.StoredProperties());
}

// What Paint asks of the canvas.
struct PaintCase {
    const char* Name;
    // The size counts pixels, so a width of 65 has columns 0 to 64. The line is still drawn to 65,
    // because drawing leaves the end point out, while the end head has its tip on 64.
    QSize Size;
    // Across the direction the pen is centred by integer division that drops the fraction: height
    // 4 gives (4 - 1) / 2 = 1 for width 1, (4 - 3) / 2 = 0 for width 3, and (4 - 9) / 2 = -2 for
    // width 9. Rounding down would give -3 in the last case.
    TLineDirection Direction;
    // The head at the start has its tip on the line's first pixel, for example {0, 1} on the
    // default line.
    bool Arrow1;
    // The head at the end mirrors the one at the start. On the 100 by 100 diagonal each coordinate
    // goes to 99 minus itself, so the base corner {5, 1} becomes {94, 98}. A diagonal of width
    // zero draws neither head, even with both switched on.
    bool Arrow2;
    // On a straight line the factor is both the length of the head and half its base: tip {0, 1}
    // with factor 3 gives {3, -2} and {3, 4}. Such corners may lie outside the control, but on the
    // flat 100 by 10 diagonal the upper corner is held at row 0.
    int Factor;
    // Above 1 only in cases without heads, since a head would force the width back to 1.
    int Width;
    // The calls in drawing order: the line, then the start head, then the end head, so that the
    // heads lie on top.
    std::vector<RecordingSurface::Call> Expected;
};

// The brush is left empty because the test compares brushes for polygons alone.
RecordingSurface::Call Line(QPoint from, QPoint to, int width = 1) {
    return {RecordingSurface::Kind::Line, {from, to}, {Qt::black, width}, {}};
}

// A head is a triangle listed tip first, and the order of the two base corners counts because the
// points are compared as a list. Outline and filling are both black, the default line and arrow
// colours.
RecordingSurface::Call Head(QPoint tip, QPoint base1, QPoint base2) {
    return {RecordingSurface::Kind::Polygon, {tip, base1, base2}, {Qt::black, 1}, {Qt::black}};
}

class TLinePaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(TLinePaint, DrawsTheLineThenTheHeadsThroughTheCanvas) {
    const PaintCase& c = GetParam();
    TLine line(nullptr);
    line.resize(c.Size);
    line.SetDirection(c.Direction);
    line.SetLineWidth(c.Width);
    line.SetArrow1(c.Arrow1);
    line.SetArrow2(c.Arrow2);
    line.SetArrowFactor(c.Factor);
    RecordingSurface surface;
    // The recorder takes the place of a painter, so the exact coordinates can be checked without
    // rendering, including those outside the control.
    line.PaintTo(surface);
    // This has to stop the test on a mismatch, because the loop below indexes the recorded calls
    // by the expected count.
    ASSERT_EQ(surface.Calls.size(), c.Expected.size());
    for (std::size_t i = 0; i < c.Expected.size(); ++i) {
        const RecordingSurface::Call& got = surface.Calls[i];
        const RecordingSurface::Call& want = c.Expected[i];
        EXPECT_EQ(got.What, want.What) << "call " << i;
        EXPECT_EQ(got.Points, want.Points) << "call " << i;
        EXPECT_EQ(got.Pen.Width, want.Pen.Width) << "call " << i;
        EXPECT_EQ(got.Pen.Color, want.Pen.Color) << "call " << i;
        if (want.What == RecordingSurface::Kind::Polygon) {
            EXPECT_EQ(got.Brush.Color, want.Brush.Color) << "call " << i;
        }
    }
}

// As a factor this pushes the corners to the edge of int. From tip {0, 1} the upper corner is 1 -
// IntMax, which fits, but the lower one would be 1 + IntMax and is held at IntMax. The end head's
// 64 - IntMax fits as well.
constexpr int IntMax = INT_MAX;
// With this factor the head points the other way: x becomes 0 + IntMin, 1 - IntMin is too large
// and is held at IntMax, and 1 + IntMin fits as it is.
constexpr int IntMin = INT_MIN;

INSTANTIATE_TEST_SUITE_P(
    Shapes, TLinePaint,
    ::testing::Values(
        PaintCase{"NewControl",
                  {65, 4},
                  TLineDirection::drLeftRight,
                  false,
                  false,
                  3,
                  1,
                  {Line({0, 1}, {65, 1})}},
        PaintCase{"LeftRightStartHead",
                  {65, 4},
                  TLineDirection::drLeftRight,
                  true,
                  false,
                  3,
                  1,
                  {Line({0, 1}, {65, 1}), Head({0, 1}, {3, -2}, {3, 4})}},
        PaintCase{"LeftRightBothHeads",
                  {65, 4},
                  TLineDirection::drLeftRight,
                  true,
                  true,
                  3,
                  1,
                  {Line({0, 1}, {65, 1}), Head({0, 1}, {3, -2}, {3, 4}),
                   Head({64, 1}, {61, -2}, {61, 4})}},
        PaintCase{
            "UpDownBothHeads",
            {9, 20},
            TLineDirection::drUpDown,
            true,
            true,
            3,
            1,
            {Line({4, 0}, {4, 20}), Head({4, 0}, {1, 3}, {7, 3}), Head({4, 19}, {1, 16}, {7, 16})}},
        PaintCase{"WidePenCentredByHalvingTheRest",
                  {65, 4},
                  TLineDirection::drLeftRight,
                  false,
                  false,
                  3,
                  3,
                  {Line({0, 0}, {65, 0}, 3)}},
        PaintCase{"PenWiderThanTheControlStartsAbove",
                  {65, 4},
                  TLineDirection::drLeftRight,
                  false,
                  false,
                  3,
                  9,
                  {Line({0, -2}, {65, -2}, 9)}},
        PaintCase{"SquareDiagonalBothHeads",
                  {100, 100},
                  TLineDirection::drTopLeftBottomRight,
                  true,
                  true,
                  3,
                  1,
                  {Line({0, 0}, {100, 100}), Head({0, 0}, {5, 1}, {1, 5}),
                   Head({99, 99}, {94, 98}, {98, 94})}},
        PaintCase{"OtherDiagonalBothHeads",
                  {100, 100},
                  TLineDirection::drTopRightBottomLeft,
                  true,
                  true,
                  3,
                  1,
                  {Line({100, 0}, {0, 100}), Head({99, 0}, {94, 1}, {98, 5}),
                   Head({0, 99}, {5, 98}, {1, 94})}},
        PaintCase{"FlatDiagonalClampsABaseCornerOntoTheTopEdge",
                  {100, 10},
                  TLineDirection::drTopLeftBottomRight,
                  true,
                  false,
                  3,
                  1,
                  {Line({0, 0}, {100, 10}), Head({0, 0}, {4, 0}, {4, 3})}},
        PaintCase{"DiagonalRoundsTheBaseCentreFirst",
                  {89, 41},
                  TLineDirection::drTopLeftBottomRight,
                  true,
                  false,
                  3,
                  1,
                  {Line({0, 0}, {89, 41}), Head({0, 0}, {5, 0}, {3, 5})}},
        PaintCase{"DiagonalOfWidthZeroHasNoHeads",
                  {0, 30},
                  TLineDirection::drTopLeftBottomRight,
                  true,
                  true,
                  3,
                  1,
                  {Line({0, 0}, {0, 30})}},
        PaintCase{"OtherDiagonalOfWidthZeroHasNoHeads",
                  {0, 30},
                  TLineDirection::drTopRightBottomLeft,
                  true,
                  true,
                  3,
                  1,
                  {Line({0, 0}, {0, 30})}},
        PaintCase{"FactorZeroGivesAFlatHead",
                  {65, 4},
                  TLineDirection::drLeftRight,
                  true,
                  false,
                  0,
                  1,
                  {Line({0, 1}, {65, 1}), Head({0, 1}, {0, 1}, {0, 1})}},
        PaintCase{"HugeFactorStaysOnTheIntRange",
                  {65, 4},
                  TLineDirection::drLeftRight,
                  true,
                  true,
                  IntMax,
                  1,
                  {Line({0, 1}, {65, 1}), Head({0, 1}, {IntMax, 1 - IntMax}, {IntMax, IntMax}),
                   Head({64, 1}, {64 - IntMax, 1 - IntMax}, {64 - IntMax, IntMax})}},
        PaintCase{"MostNegativeFactorStaysOnTheIntRange",
                  {65, 4},
                  TLineDirection::drLeftRight,
                  true,
                  false,
                  IntMin,
                  1,
                  {Line({0, 1}, {65, 1}), Head({0, 1}, {IntMin, IntMax}, {IntMin, IntMin + 1})}}),
    [](const ::testing::TestParamInfo<PaintCase>& info) { return std::string(info.param.Name); });

TEST(TLinePaint, UnknownDirectionDrawsNothing) {
    TLine line(nullptr);
    // A scoped enum can hold any value of its underlying type, so the cast is valid even though 7
    // names no direction. The head is switched on to show that heads are left out along with the
    // line.
    line.SetDirection(static_cast<TLineDirection>(7));
    line.SetArrow1(true);
    RecordingSurface surface;
    line.PaintTo(surface);
    EXPECT_TRUE(surface.Calls.empty());
}

TEST(TLinePaint, HugeFactorOnADiagonalStaysOnTheIntRange) {
    TLine line(nullptr);
    line.resize(100, 100);
    line.SetDirection(TLineDirection::drTopLeftBottomRight);
    line.SetArrow1(true);
    line.SetArrow2(true);
    line.SetArrowFactor(IntMax);
    RecordingSurface surface;
    line.PaintTo(surface);
    // One line and two heads must arrive. Their points are not compared here; the count shows that
    // neither head was dropped.
    ASSERT_EQ(surface.Calls.size(), 3U);
    // Painting such a head for real must not fail either.
    const QImage image = PaintedAlone(line);
    // Both the line and the start head begin in the top left corner, so that pixel must be fully
    // opaque whatever becomes of the far corners.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
}

// Real pixels, as the window shows them.
struct PixelCase {
    const char* Name;
    QSize Size;
    TLineDirection Direction;
    bool Arrow1;
    bool Arrow2;
    // The part of the picture to compare, as x, y, width and height: {93, 93, 7, 7} is the bottom
    // right corner of a 100 by 100 control.
    QRect Area;
    // One character for each pixel of Area, '#' where something was painted and '.' where nothing
    // was, with a newline after every row, the last one included.
    const char* Art;
};

class TLinePixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(TLinePixels, Show) {
    const PixelCase& c = GetParam();
    // Factor, width and colours keep their defaults, so a changed default shows up in these
    // pictures too.
    TLine line(nullptr);
    line.resize(c.Size);
    line.SetDirection(c.Direction);
    line.SetArrow1(c.Arrow1);
    line.SetArrow2(c.Arrow2);
    EXPECT_EQ(Art(PaintedAlone(line), c.Area), c.Art);
}

// The pictures match the recorded shapes above. The start head on the default line has corners on
// rows -2 and 4, so only rows 0 to 3 of it can show. The 89 by 41 head reaches column 5 in row 0
// and column 3 in row 5, its corners {5, 0} and {3, 5}. The end head of the square diagonal is its
// start head turned by half a circle.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TLinePixels,
    ::testing::Values(PixelCase{"NewControl",
                                {65, 4},
                                TLineDirection::drLeftRight,
                                false,
                                false,
                                {0, 0, 65, 4},
                                "................................................................."
                                "\n"
                                "#################################################################"
                                "\n"
                                "................................................................."
                                "\n"
                                "................................................................."
                                "\n"},
                      PixelCase{"StartHeadRowsZeroToThreeVisible",
                                {65, 4},
                                TLineDirection::drLeftRight,
                                true,
                                false,
                                {0, 0, 8, 4},
                                ".###....\n"
                                "########\n"
                                ".###....\n"
                                "..##....\n"},
                      PixelCase{"SquareDiagonalStartHead",
                                {100, 100},
                                TLineDirection::drTopLeftBottomRight,
                                true,
                                true,
                                {0, 0, 7, 7},
                                "###....\n"
                                "######.\n"
                                "#####..\n"
                                ".###...\n"
                                ".##.#..\n"
                                ".#...#.\n"
                                "......#\n"},
                      PixelCase{"SquareDiagonalEndHead",
                                {100, 100},
                                TLineDirection::drTopLeftBottomRight,
                                true,
                                true,
                                {93, 93, 7, 7},
                                "#......\n"
                                ".#...#.\n"
                                "..#.##.\n"
                                "...###.\n"
                                "..#####\n"
                                ".######\n"
                                "....###\n"},
                      PixelCase{"FlatDiagonalStartHead",
                                {100, 10},
                                TLineDirection::drTopLeftBottomRight,
                                true,
                                false,
                                {0, 0, 7, 5},
                                "#####..\n"
                                ".######\n"
                                "..###..\n"
                                "....#..\n"
                                ".......\n"},
                      PixelCase{"SteepDiagonalStartHead",
                                {89, 41},
                                TLineDirection::drTopLeftBottomRight,
                                true,
                                false,
                                {0, 0, 7, 7},
                                "######.\n"
                                ".#####.\n"
                                ".#####.\n"
                                "..###.#\n"
                                "..##...\n"
                                "...#...\n"
                                ".......\n"},
                      PixelCase{"UpDownInTheMiddleColumn",
                                {9, 5},
                                TLineDirection::drUpDown,
                                false,
                                false,
                                {0, 0, 9, 5},
                                "....#....\n"
                                "....#....\n"
                                "....#....\n"
                                "....#....\n"
                                "....#....\n"}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.Name); });

TEST(PainterSurface, LinesLeaveTheirEndPointOut) {
    QImage image(8, 8, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared first; otherwise leftovers could pass
    // for painted ones.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read, since its destructor finishes
        // the painting.
        QPainter painter(&image);
        platform::PainterSurface surface(painter);
        const platform::TPen pen;
        // Paints columns 1 to 4 of row 1 and leaves column 5 empty.
        surface.Line({1, 1}, {5, 1}, pen);  // right
        // Runs backwards, so the pixel left out is the upper one: rows 6 to 3 are painted and row
        // 2 is not.
        surface.Line({6, 6}, {6, 2}, pen);  // up
        // Paints {0, 3}, {1, 4} and {2, 5}, but not {3, 6}.
        surface.Line({0, 3}, {3, 6}, pen);  // down the diagonal
    }
    EXPECT_EQ(Art(image, image.rect()),
              "........\n"
              ".####...\n"
              "........\n"
              "#.....#.\n"
              ".#....#.\n"
              "..#...#.\n"
              "......#.\n"
              "........\n");
}

}  // namespace
}  // namespace kestrix::windows
