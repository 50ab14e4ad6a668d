// SPDX-License-Identifier: MIT
#include "platform/gdi/text_layout.h"

#include <climits>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/recording_device_context.h"

namespace kestrix::platform::gdi {
namespace {

// Every character 10 wide, lines 20 high; counts how many characters were measured.
class CountingCells final : public CharMetrics {
public:
    int Advance(unsigned char) const override {
        ++Measured;
        return 10;
    }
    int LineHeight() const override { return 20; }
    int Ascent() const override { return 15; }
    mutable long Measured = 0;
};

// Reduces a layout to the characters of its runs, in order, so a test can compare the line split
// alone. An empty line has no run and leaves no entry here.
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const TextRun& run : layout.Runs) {
        lines.push_back(run.Chars);
    }
    return lines;
}

struct WrapCase {
    const char* Name;
    std::string Text;
    int WidthInCells;
    std::vector<std::string> Expected;
};

TEST(TextLayout, WrapsBetweenWordsAtLineBreaksAndInsideOverlongWords) {
    // Widths are in cells of 10, so 7 cells are 70 units: "aaa bbb" fills them exactly and "ccc"
    // has to go down. "aa bbbbbbb" at 5 cells leaves "aa" alone, then cuts the long word after
    // five letters.
    const std::vector<WrapCase> cases = {
        {"two words fit, the third goes down", "aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
        {"the spaces at a break show on neither line", "aaa   bbb", 4, {"aaa", "bbb"}},
        {"a space that would pass the edge breaks", "aaaa bbb", 4, {"aaaa", "bbb"}},
        {"a word longer than the line is cut where it must be",
         "abcdefghij",
         4,
         {"abcd", "efgh", "ij"}},
        {"after a short word, a long one starts its own line",
         "aa bbbbbbb",
         5,
         {"aa", "bbbbb", "bb"}},
        {"LF, CR LF and CR each end a line", "ab\ncd\r\nef\rgh", 10, {"ab", "cd", "ef", "gh"}},
        {"an empty line between two breaks", "ab\n\ncd", 10, {"ab", "cd"}},
        {"leading spaces stay with their word", "  ab", 10, {"  ab"}},
        {"a rectangle narrower than one character still advances", "abc", 0, {"a", "b", "c"}},
    };
    for (const WrapCase& c : cases) {
        CountingCells cells;
        const Rect rect{0, 0, 10 * c.WidthInCells, 1000};
        const TextLayout layout =
            LayOutText(c.Text, rect, DT_NOPREFIX | DT_WORDBREAK | DT_NOCLIP, cells, Unbounded);
        EXPECT_EQ(Lines(layout), c.Expected) << c.Name;
    }
}

TEST(TextLayout, LinesStackFromTheTopAndTheResultIsTheirHeight) {
    CountingCells cells;
    const TextLayout layout =
        LayOutText("ab\n\ncd\n", {5, 7, 200, 300}, DT_NOPREFIX | DT_WORDBREAK, cells, Unbounded);
    // Lines are 20 high from a top of 7: "ab" stands at 7, the empty line takes 27 and "cd" stands
    // at 47. The empty line makes no run, so two runs go with a height of three lines.
    ASSERT_EQ(layout.Runs.size(), 2U);
    EXPECT_EQ(layout.Runs[0].Y, 7);
    EXPECT_EQ(layout.Runs[1].Y, 47) << "the empty line keeps its place";
    EXPECT_EQ(layout.Height, 60) << "a break at the very end starts no line";
    EXPECT_EQ(LayOutText("", {0, 0, 100, 100}, DT_NOPREFIX, cells, Unbounded).Height, 20)
        << "an empty text is one empty line";
}

TEST(TextLayout, UnwrappedAndSingleLineModesKeepLongLinesWhole) {
    CountingCells cells;
    const Rect narrow{0, 0, 30, 1000};
    EXPECT_EQ(Lines(LayOutText("abcdef gh\nij", narrow, DT_NOPREFIX | DT_NOCLIP, cells, Unbounded)),
              (std::vector<std::string>{"abcdef gh", "ij"}));
    const TextLayout single =
        LayOutText("ab\ncd", narrow, DT_NOPREFIX | DT_SINGLELINE | DT_NOCLIP, cells, Unbounded);
    // Under DT_SINGLELINE the LF ends no line: it stays in the run as one more character.
    EXPECT_EQ(Lines(single), std::vector<std::string>{"ab\ncd"});
    EXPECT_EQ(single.Height, 20);
}

struct PlacementCase {
    std::uint32_t Format;
    int X;
    int Y;
    // The expected Height, measured from the rectangle's top to the bottom of the text, so it
    // includes the gap above a centred or bottom line. With DT_VCENTER the line ends at 90 + 20 =
    // 110, which is 60 below the top of 50.
    int Result;
};

TEST(TextLayout, PlacesASingleLineOnTheThreeByThreeGrid) {
    // "abcd" is 40 wide in (100, 50, 201, 151): 101 wide, 101 high.
    const std::vector<PlacementCase> cases = {
        {DT_LEFT | DT_TOP, 100, 50, 20},        {DT_CENTER | DT_TOP, 130, 50, 20},
        {DT_RIGHT | DT_TOP, 161, 50, 20},       {DT_LEFT | DT_VCENTER, 100, 90, 60},
        {DT_CENTER | DT_VCENTER, 130, 90, 60},  {DT_RIGHT | DT_BOTTOM, 161, 131, 101},
        {DT_CENTER | DT_BOTTOM, 130, 131, 101},
    };
    for (const PlacementCase& c : cases) {
        CountingCells cells;
        const TextLayout layout = LayOutText(
            "abcd", {100, 50, 201, 151}, DT_NOPREFIX | DT_SINGLELINE | c.Format, cells, Unbounded);
        ASSERT_EQ(layout.Runs.size(), 1U) << c.Format;
        EXPECT_EQ(layout.Runs[0].X, c.X) << c.Format;
        EXPECT_EQ(layout.Runs[0].Y, c.Y) << c.Format;
        EXPECT_EQ(layout.Height, c.Result) << c.Format;
    }
}

TEST(TextLayout, WrappedRightAlignedLinesEndAtTheRightEdgeWithoutTheirBreakingSpaces) {
    CountingCells cells;
    const TextLayout layout = LayOutText("aa bb cc", {0, 0, 50, 100},
                                         DT_NOPREFIX | DT_WORDBREAK | DT_RIGHT, cells, Unbounded);
    // "aa bb" is 50 wide and fills the line, so it starts at 0; were the space it broke at
    // counted, it would start at -10. "cc" is 20 wide and starts at 50 - 20 = 30.
    ASSERT_EQ(Lines(layout), (std::vector<std::string>{"aa bb", "cc"}));
    EXPECT_EQ(layout.Runs[0].X, 0);
    EXPECT_EQ(layout.Runs[1].X, 30);
}

TEST(TextLayout, ClippingDropsLinesBelowTheRectangleAndEditMetricsDropAPartialOne) {
    CountingCells cells;
    const Rect rect{0, 0, 100, 50};  // two whole lines and half of a third
    const std::string text = "1\n2\n3\n4\n5";
    const TextLayout clipped = LayOutText(text, rect, DT_NOPREFIX, cells, Unbounded);
    // The third line starts at 40, above the bottom edge of 50, so it is kept though half of it is
    // cut off; the fourth would start at 60.
    EXPECT_EQ(Lines(clipped), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(clipped.Height, 100) << "lines that cannot show are not placed, but they count";
    const TextLayout edit = LayOutText(text, rect, DT_NOPREFIX | DT_EDITCONTROL, cells, Unbounded);
    EXPECT_EQ(Lines(edit), (std::vector<std::string>{"1", "2"}));
    const TextLayout unclipped = LayOutText(text, rect, DT_NOPREFIX | DT_NOCLIP, cells, Unbounded);
    EXPECT_EQ(unclipped.Runs.size(), 5U);
    EXPECT_EQ(unclipped.Height, 100);
    const TextLayout measured = LayOutText(text, rect, DT_NOPREFIX | DT_CALCRECT, cells, Unbounded);
    EXPECT_TRUE(measured.Runs.empty());
    EXPECT_EQ(measured.Height, 100) << "measuring counts every line";
    // Measuring places no run and lets the box grow past the rectangle's bottom of 50: it is as
    // wide as the widest line, 10, and five lines high.
    EXPECT_EQ(measured.Bounds, (Rect{0, 0, 10, 100}));
}

TEST(TextLayout, CostStaysWithWhatCanBeSeen) {
    const std::string manyLines = [] {
        std::string text;
        while (text.size() < 1'000'000) {
            text += "12345 67\n";
        }
        return text;
    }();
    const std::string oneWord(1'000'000, '7');
    const Rect display{5, 15, 281, 184};
    struct Case {
        const char* Name;
        const std::string& Text;
        std::uint32_t Format;
    };
    const std::vector<Case> cases = {
        {"many lines, wrapped", manyLines, DT_NOPREFIX | DT_WORDBREAK | DT_RIGHT},
        {"one word, wrapped", oneWord, DT_NOPREFIX | DT_WORDBREAK | DT_RIGHT},
        {"one word, single line, right", oneWord, DT_NOPREFIX | DT_SINGLELINE | DT_RIGHT},
        {"one word, single line, left", oneWord, DT_NOPREFIX | DT_SINGLELINE},
        {"one word, ellipsis", oneWord, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING},
    };
    for (const Case& c : cases) {
        CountingCells cells;
        LayOutText(c.Text, display, c.Format, cells, Unbounded);
        // The limit is far below the text's million characters, so a layout that measured the
        // whole text even once would fail.
        EXPECT_LT(cells.Measured, 1000) << c.Name;
    }
    CountingCells cells;
    // DT_NOCLIP takes the rectangle away as a limit, so only the surface passed last can stop the
    // work. From a top of 15 to its bottom of 194 about nine lines show.
    LayOutText(manyLines, display, DT_NOPREFIX | DT_NOCLIP, cells, {0, 0, 291, 194});
    EXPECT_LT(cells.Measured, 1000) << "unclipped text is still bounded by the surface";
}

struct EllipsisCase {
    const char* Name;
    std::string Text;
    std::uint32_t Format;
    int WidthInCells;
    std::string Expected;
};

TEST(TextLayout, EllipsesShortenToFitAndKeepMnemonicMarks) {
    // Width counts what is drawn, not the marks: "&Save..." has eight characters but takes seven
    // cells, and "R&&D..." has seven but takes six. "C:\...\file.txt" takes exactly the 15 cells
    // it is given.
    const std::vector<EllipsisCase> cases = {
        {"end", "abcdefghijklmnop", DT_END_ELLIPSIS, 10, "abcdefg..."},
        {"end, fits", "abcdefghij", DT_END_ELLIPSIS, 10, "abcdefghij"},
        {"end, no room for anything but dots", "abcdef", DT_END_ELLIPSIS, 2, "..."},
        {"path keeps the last component", "C:\\dir\\sub\\file.txt", DT_PATH_ELLIPSIS, 15,
         "C:\\...\\file.txt"},
        {"path, only the last component fits", "C:\\dir\\sub\\file.txt", DT_PATH_ELLIPSIS, 12,
         "...\\file.txt"},
        {"path, not even that", "C:\\dir\\sub\\file.txt", DT_PATH_ELLIPSIS, 8, "...e.txt"},
        {"path without a backslash cuts the middle", "abcdefghijklmnop", DT_PATH_ELLIPSIS, 11,
         "abcd...mnop"},
        {"a mnemonic before the cut survives", "&Save all of them", DT_END_ELLIPSIS, 7, "&Save..."},
        {"a doubled ampersand stays doubled", "R&&D department", DT_END_ELLIPSIS, 6, "R&&D..."},
    };
    for (const EllipsisCase& c : cases) {
        CountingCells cells;
        const Rect rect{0, 0, 10 * c.WidthInCells, 20};
        const TextLayout layout =
            LayOutText(c.Text, rect, DT_SINGLELINE | DT_MODIFYSTRING | c.Format, cells, Unbounded);
        EXPECT_EQ(layout.Shortened ? layout.ShortenedText : c.Text, c.Expected) << c.Name;
        // Feeds the result back in: it must fit or, like the lone "..." that is 30 wide in a room
        // of 20, be left alone. Otherwise a caller that keeps the modified string would lose more
        // of it at each drawing.
        const TextLayout again = LayOutText(
            c.Expected, rect, DT_SINGLELINE | DT_MODIFYSTRING | c.Format, cells, Unbounded);
        EXPECT_EQ(again.Shortened ? again.ShortenedText : c.Expected, c.Expected)
            << c.Name << ": shortening again changes nothing";
    }
}

TEST(TextLayout, AmpersandsMarkMnemonicsUnlessPrefixesAreOff) {
    CountingCells cells;
    const Rect rect{0, 0, 200, 20};
    const TextLayout marked = LayOutText("&File a&&b &", rect, DT_SINGLELINE, cells, Unbounded);
    ASSERT_EQ(marked.Runs.size(), 1U);
    // The single ampersand vanishes and marks the F, the doubled one shows as one, and the last,
    // with nothing after it, shows nothing. Mnemonics index Chars, not the source: F is at 0 here
    // but at 1 there.
    EXPECT_EQ(marked.Runs[0].Chars, "File a&b ");
    EXPECT_EQ(marked.Runs[0].Mnemonics, std::vector<std::size_t>{0});
    const TextLayout plain =
        LayOutText("&File", rect, DT_SINGLELINE | DT_NOPREFIX, cells, Unbounded);
    EXPECT_EQ(plain.Runs[0].Chars, "&File");
    EXPECT_TRUE(plain.Runs[0].Mnemonics.empty());
}

struct PointCase {
    std::uint32_t Align;
    int X;
    int Y;
};

TEST(TextLayout, PointTextStandsOnItsReferencePoint) {
    // "abcd" at (100, 100): 40 wide, 20 high, baseline 15 below the top.
    const std::vector<PointCase> cases = {
        {TA_LEFT | TA_TOP, 100, 100},     {TA_CENTER | TA_BASELINE, 80, 85},
        {TA_RIGHT | TA_BOTTOM, 60, 80},   {TA_RIGHT | TA_TOP, 60, 100},
        {TA_LEFT | TA_BASELINE, 100, 85}, {TA_CENTER | TA_BOTTOM, 80, 80},
    };
    for (const PointCase& c : cases) {
        CountingCells cells;
        const auto runs = LayOutPointText("abcd", 100, 100, c.Align, cells, Unbounded);
        ASSERT_EQ(runs.size(), 1U);
        EXPECT_EQ(runs[0].X, c.X) << c.Align;
        EXPECT_EQ(runs[0].Y, c.Y) << c.Align;
    }
}

TEST(TextLayout, HalvesRoundToTheEvenNeighbour) {
    // Integer division alone would give 3 for 7 and -1 for -3; rounding 3.5 to 4 and -1.5 to -2
    // takes the even neighbour on both sides of zero.
    const std::vector<std::pair<int, int>> cases = {{4, 2},  {5, 2},   {7, 4},
                                                    {-1, 0}, {-3, -2}, {-4, -2}};
    for (const auto& [value, half] : cases) {
        EXPECT_EQ(HalfToEven(value), half) << value;
    }
}

TEST(TextLayout, TextEndsAtItsFirstNul) {
    // The explicit length is needed, since a string_view made from the bare literal would itself
    // stop at the NUL. The space after \0 keeps the digits 34 from joining the octal escape.
    EXPECT_EQ(UpToNul(std::string_view("12\0 34", 6)), "12");
    EXPECT_EQ(UpToNul("1234"), "1234");
}

// Glyphs 10 wide with the given extra spacing: advances shrink to nothing, glyphs stay.
class SpacedCells final : public CharMetrics {
public:
    explicit SpacedCells(int extra) : extra_(extra) {}
    int Advance(unsigned char) const override { return CellAdvance(10, extra_); }
    // How far the glyph extends from its start. It stays 10 when the spacing shrinks the advance,
    // and right alignment has to allow for that difference.
    int Reach(unsigned char) const override { return 10; }
    int LineHeight() const override { return 20; }
    int Ascent() const override { return 15; }

private:
    int extra_;
};

// Negative spacing makes glyphs reach past their advances; a right-aligned line still ends
// where its last glyph ends, inside the rectangle, as a left-aligned one starts at its left edge.
TEST(TextLayout, RightAlignedGlyphsEndAtTheRightEdgeWhateverTheSpacing) {
    struct Case {
        const char* Name;
        int Extra;
        std::uint32_t Format;
        int X;
    };
    // "abc" in (0, 0, 100, 20): each glyph 10 wide.
    const std::vector<Case> cases = {
        {"no spacing", 0, DT_SINGLELINE | DT_RIGHT, 70},
        {"glyphs overlap by 4", -4, DT_SINGLELINE | DT_RIGHT, 100 - 10 - 2 * 6},
        {"glyphs stacked", -1000, DT_SINGLELINE | DT_RIGHT, 90},
        {"stacked, wrapped", -1000, DT_WORDBREAK | DT_RIGHT, 90},
        {"stacked, unclipped", -1000, DT_SINGLELINE | DT_RIGHT | DT_NOCLIP, 90},
        {"stacked, left", -1000, DT_SINGLELINE | DT_LEFT, 0},
        {"stacked, centred", -1000, DT_SINGLELINE | DT_CENTER, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const SpacedCells cells(c.Extra);
        const TextLayout layout =
            LayOutText("abc", {0, 0, 100, 20}, DT_NOPREFIX | c.Format, cells, {0, 0, 100, 20});
        ASSERT_EQ(Lines(layout), std::vector<std::string>{"abc"});
        // At the right the last glyph's reach counts: with -4 the advances are 6, so the glyphs
        // start at 78, 84 and 90 and the last one ends at 100. Centring goes by the advances, so a
        // stack of width 0 starts at 50.
        EXPECT_EQ(layout.Runs[0].X, c.X);
        EXPECT_EQ(layout.Runs[0].Width, 3 * CellAdvance(10, c.Extra));
    }
    const SpacedCells stacked(-1000);
    const std::vector<TextRun> point =
        LayOutPointText("abc", 100, 30, TA_RIGHT | TA_TOP, stacked, {0, 0, 200, 100});
    ASSERT_EQ(point.size(), 1U);
    EXPECT_EQ(point[0].X, 90) << "point text ends at its reference point";
}

// Extra spacing of any size steps characters by 0 to MaxAdvance on the recording context too:
// the largest spacing once overflowed its advance and laid the text out backwards.
TEST(TextLayout, RecordingContextSaturatesExtremeSpacing) {
    // A spacing of MaxAdvance already saturates, as the cell's own width comes on top, so it gives
    // the same width as INT_MAX. At the other end minus one cell width gives 0, and INT_MIN goes
    // no lower.
    const struct {
        int Extra;
        int Width;
    } cases[] = {
        {INT_MAX, 3 * MaxAdvance},
        {MaxAdvance, 3 * MaxAdvance},
        {-RecordingDeviceContext::CellWidth, 0},
        {INT_MIN, 0},
        {2, 3 * (RecordingDeviceContext::CellWidth + 2)},
    };
    for (const auto& c : cases) {
        RecordingDeviceContext dc;
        dc.SetTextCharacterExtra(c.Extra);
        // The box starts empty; DT_CALCRECT keeps its top-left corner and writes the far edges, so
        // Right minus 10 is the text's width.
        Rect box{10, 20, 10, 20};
        EXPECT_EQ(dc.DrawText("abc", box, DT_CALCRECT | DT_SINGLELINE), 16) << c.Extra;
        EXPECT_EQ(box, (Rect{10, 20, 10 + c.Width, 36})) << c.Extra;
    }
}

}  // namespace
}  // namespace kestrix::platform::gdi
