// SPDX-License-Identifier: MIT
#include "render/draw_styled_text.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/display_painting.h"
#include "tests/support/recording_device_context.h"

namespace kestrix::render {
namespace {

using namespace platform::gdi;

// One call's arguments; tests change what they are about.
struct Args {
    // Left unchanged, these values make one plain pass in rectangle mode: a single DrawText call
    // in a box 200 wide and 100 high. Several tests assert one pass and would break with other
    // defaults.
    std::string Text = "12.5";
    int Effect = 0;
    int Depth = 0;
    // -1 selects rectangle mode and other values select point mode, even -2. Y has no part in that
    // choice, so tests that need point mode may set X alone.
    int X = -1;
    int Y = -1;
    int Left = 10;
    int Top = 20;
    int Right = 210;
    int Bottom = 120;
    int Red = 10;
    int Green = 20;
    int Blue = 30;
    int ShadowRed = 200;
    int ShadowGreen = 150;
    int ShadowBlue = 100;
    // Gives DT_NOPREFIX | DT_SINGLELINE in rectangle mode, so the text sits at the top left and a
    // pass's box offsets are the effect's own.
    int Align = 14;
    int CharExtra = 0;
    // Zero or more makes a new font on each call; a negative style keeps the font that is already
    // selected.
    int Style = 0;
    int FontWidth = 0;
    int FontHeight = -16;
    float Angle = 0.0F;
    int Weight = 400;
    std::string Face = "Arial";
};

// The options are filled by position, so this list must follow their member order. Nearly all are
// ints, so two swapped entries would still compile and would show up only as wrong results.
int Draw(DeviceContext& dc, const Args& a) {
    return DrawStyledText(dc, a.Text,
                          {a.Effect,      a.Depth,      a.X,      a.Y,         a.Left,  a.Top,
                           a.Right,       a.Bottom,     a.Red,    a.Green,     a.Blue,  a.ShadowRed,
                           a.ShadowGreen, a.ShadowBlue, a.Align,  a.CharExtra, a.Style, a.FontWidth,
                           a.FontHeight,  a.Angle,      a.Weight, a.Face});
}

// Must equal the default Red, Green and Blue in Args, and Second the default shadow components, or
// the expected passes no longer match what Draw asks for.
constexpr ColorRef Face = Rgb(10, 20, 30);
constexpr ColorRef Second = Rgb(200, 150, 100);

// One expected drawing step: its text colour and its offset from the position that was asked for.
// Offsets instead of coordinates let both modes share one table.
struct Pass {
    ColorRef Colour;
    int Dx;
    int Dy;
    // Lets a test compare whole vectors, so a missing, extra or reordered pass fails as well as a
    // wrong colour or offset.
    friend bool operator==(const Pass&, const Pass&) = default;
};

// Used by the test framework to print a mismatch. The switch back to std::dec is needed because
// std::hex stays in force on the stream and would also turn the offsets into hexadecimal.
std::ostream& operator<<(std::ostream& out, const Pass& pass) {
    return out << "{" << std::hex << pass.Colour << std::dec << " " << pass.Dx << "," << pass.Dy
               << "}";
}

// One effect and depth with the passes they must give, in drawing order; later passes paint over
// earlier ones.
struct EffectCase {
    const char* Name;
    int Effect;
    int Depth;
    std::vector<Pass> Passes;
};

// The order is part of the expectation: up, down, left, right, then the corners. With k = 0 it
// gives eight entries that all have offset 0,0, not one.
std::vector<Pass> EightAround(ColorRef colour, int k) {
    return {{colour, 0, -k},  {colour, 0, k},  {colour, -k, 0}, {colour, k, 0},
            {colour, -k, -k}, {colour, -k, k}, {colour, k, k},  {colour, k, -k}};
}

// The same table serves rectangle and point mode. Effects 10 and -1 are left out because their
// passes differ between the modes: in point mode they draw nothing.
std::vector<EffectCase> EffectCases() {
    // Graded steps from the second colour (200,150,100) to the face colour (10,20,30).
    const ColorRef thirdOfThree = Rgb(137, 107, 77);
    // Depth n divides the way to the face colour into n + 1 steps, and fractions of the change are
    // dropped. For red at depth 2 the change is -190: a third is -63, giving 137, and two thirds
    // is -126, giving 74, where rounding to the nearest would give 73.
    const ColorRef twoOfThree = Rgb(74, 64, 54);
    // Depth 1 has two steps, so this is the midpoint: (200 + 10) / 2 = 105, (150 + 20) / 2 = 85
    // and (100 + 30) / 2 = 65.
    const ColorRef halfway = Rgb(105, 85, 65);
    // Effect 8 draws a ring for each distance from the depth down to 0. At depth 1 that is eight
    // passes at distance 1 in the halfway colour, then eight on the spot in the face colour, 16 in
    // all.
    std::vector<Pass> eight = EightAround(halfway, 1);
    for (const Pass& pass : EightAround(Face, 0)) {
        eight.push_back(pass);
    }
    // A negative depth leaves out the graded steps and the final face pass too. Effect 4 then
    // draws nothing, while effect 5 still draws its second-colour pass at -1,-1, which does not
    // depend on the depth.
    return {
        {"plain", 0, 0, {{Face, 0, 0}}},
        {"shadow", 1, 0, {{Second, 1, 1}, {Face, 0, 0}}},
        {"outline", 2, 0, {{Second, -1, -1}, {Second, 1, 1}, {Face, 0, 0}}},
        {"wide outline", 3, 0, {{Second, -1, -1}, {Second, 2, 2}, {Face, 0, 0}}},
        {"graded downward", 4, 2, {{thirdOfThree, 0, 2}, {twoOfThree, 0, 1}, {Face, 0, 0}}},
        {"graded downward, no depth", 4, 0, {{Face, 0, 0}}},
        {"graded downward, negative depth", 4, -1, {}},
        {"graded right", 5, 1, {{Second, -1, -1}, {halfway, 1, 1}, {Face, 0, 0}}},
        {"graded right, negative depth", 5, -1, {{Second, -1, -1}}},
        {"graded left", 6, 1, {{Second, -1, -1}, {halfway, -1, 1}, {Face, 0, 0}}},
        {"graded left and down",
         7,
         1,
         {{halfway, -1, 1}, {halfway, 0, 1}, {Face, 0, 0}, {Face, 0, 0}}},
        {"graded all round", 8, 1, eight},
        {"graded all round, no depth", 8, 0, EightAround(Face, 0)},
        {"nothing", 9, 0, {}},
        {"unknown", 11, 0, {}},
        {"unknown, negative", -7, 0, {}},
    };
}

TEST(DrawStyledText, EffectsDrawTheirPassesInOrderInRectangleMode) {
    for (const EffectCase& c : EffectCases()) {
        RecordingDeviceContext dc;
        Args args;
        args.Effect = c.Effect;
        args.Depth = c.Depth;
        Draw(dc, args);
        std::vector<Pass> passes;
        for (const RecordedCall& call : dc.Passes()) {
            EXPECT_EQ(call.What, Call::DrawText) << c.Name;
            // Width and height are checked on every pass because an offset must move all four
            // edges; shifting only the left and top would change the space the text is laid out
            // in.
            EXPECT_EQ(call.Box.Width(), 200) << c.Name;
            EXPECT_EQ(call.Box.Height(), 100) << c.Name;
            EXPECT_EQ(call.Flags, DT_NOPREFIX | DT_SINGLELINE) << c.Name;
            EXPECT_EQ(call.Mode, BackgroundMode::Transparent) << c.Name;
            // Taking away the default Left of 10 and Top of 20 turns the box back into the pass's
            // offset.
            passes.push_back({call.Colour, call.Box.Left - 10, call.Box.Top - 20});
        }
        // Compared after the loop over the calls, so effects that draw nothing are checked too:
        // both vectors must then be empty.
        EXPECT_EQ(passes, c.Passes) << c.Name;
    }
}

TEST(DrawStyledText, EffectsDrawTheirPassesAtTheirOwnPointsInPointMode) {
    for (const EffectCase& c : EffectCases()) {
        RecordingDeviceContext dc;
        Args args;
        args.Effect = c.Effect;
        args.Depth = c.Depth;
        // A value other than -1 switches to point mode. The offsets are now read from the call's
        // own X and Y, since the box serves only as the clip.
        args.X = 50;
        args.Y = 60;
        Draw(dc, args);
        std::vector<Pass> passes;
        for (const RecordedCall& call : dc.Passes()) {
            EXPECT_EQ(call.What, Call::ExtTextOut) << c.Name;
            EXPECT_EQ(call.Box, (Rect{10, 20, 210, 120})) << c.Name << ": the clip never moves";
            EXPECT_EQ(call.Flags, ETO_CLIPPED) << c.Name;
            passes.push_back({call.Colour, call.X - 50, call.Y - 60});
        }
        EXPECT_EQ(passes, c.Passes) << c.Name;
    }
}

// Starts from values outside 0 to 255 to show that the components are cut to eight bits before the
// steps between them are worked out.
TEST(DrawStyledText, GradedColoursUseTheLowEightBitsOfEachComponent) {
    RecordingDeviceContext dc;
    Args args;
    args.Effect = 4;
    args.Depth = 1;
    args.Red = args.Green = args.Blue = 256;                   // black
    args.ShadowRed = args.ShadowGreen = args.ShadowBlue = -1;  // white
    Draw(dc, args);
    const auto passes = dc.Passes();
    ASSERT_EQ(passes.size(), 2U);
    // Halfway from 255 to 0 with the fraction dropped: 255 - 127 = 128. Grading from the uncut -1
    // to 256 would land on 127 instead.
    EXPECT_EQ(passes[0].Colour, Rgb(128, 128, 128));
    EXPECT_EQ(passes[1].Colour, Rgb(0, 0, 0));
}

TEST(DrawStyledText, ColourComponentsWrapToTheirLowEightBits) {
    RecordingDeviceContext dc;
    Args args;
    args.Effect = 1;
    // In eight bits 256 becomes 0, -1 becomes 255 and 511 becomes 255. For the shadow, -256
    // becomes 0, 257 becomes 1 and -2 becomes 254. Clamping would give other colours.
    args.Red = 256;
    args.Green = -1;
    args.Blue = 511;
    args.ShadowRed = -256;
    args.ShadowGreen = 257;
    args.ShadowBlue = -2;
    Draw(dc, args);
    const auto passes = dc.Passes();
    ASSERT_EQ(passes.size(), 2U);
    EXPECT_EQ(passes[0].Colour, Rgb(0, 1, 254));
    EXPECT_EQ(passes[1].Colour, Rgb(0, 255, 255));
}

TEST(DrawStyledText, ExtremeDepthsAndPositionsDoNotOverflowCoordinates) {
    RecordingDeviceContext dc;
    Args args;
    // Effect 8 offsets the point in both directions on both axes, so X at the largest int and Y at
    // the smallest are each pushed past their limit. Signed overflow is undefined behaviour in
    // C++.
    args.Effect = 8;
    args.Depth = 2;
    args.X = std::numeric_limits<int>::max();
    args.Y = std::numeric_limits<int>::min();
    Draw(dc, args);
    // Back to rectangle mode for the second call. The expectations below read the last two passes,
    // which belong to this call.
    args.X = -1;
    args.Effect = 1;
    args.Left = std::numeric_limits<int>::max();
    args.Right = std::numeric_limits<int>::max();
    Draw(dc, args);
    const auto passes = dc.Passes();
    EXPECT_EQ(passes.back().Box.Left, std::numeric_limits<int>::max());
    // The shadow pass comes before the face pass, so it is the last but one. Its offset of +1 must
    // leave the largest int as it is and not wrap to a negative edge.
    EXPECT_EQ(passes[passes.size() - 2].Box.Left, std::numeric_limits<int>::max())
        << "the +1 offset saturates";
}

// The flags are written as numbers to pin the exact bits. Codes 20 to 28 repeat 10 to 18 with
// 0x100, DT_NOCLIP, added: 14 gives 0x820 and 24 gives 0x920. Codes outside the known ranges give
// 0x800, DT_NOPREFIX alone. The ellipsis codes -2 and -3 lack that bit, so an ampersand marks a
// mnemonic there.
TEST(DrawStyledText, EveryAlignCodeGivesItsRectangleFlags) {
    const std::vector<std::pair<int, std::uint32_t>> cases = {
        {-5, 0x800}, {-4, 0x800}, {-3, 0x16020}, {-2, 0x1A020}, {-1, 0x810}, {0, 0x811},
        {1, 0x810},  {2, 0x812},  {3, 0x910},    {4, 0x911},    {5, 0x910},  {6, 0x912},
        {7, 0x800},  {8, 0x800},  {9, 0x800},    {10, 0x825},   {11, 0x821}, {12, 0x829},
        {13, 0x824}, {14, 0x820}, {15, 0x828},   {16, 0x826},   {17, 0x822}, {18, 0x82A},
        {19, 0x800}, {20, 0x925}, {21, 0x921},   {22, 0x929},   {23, 0x924}, {24, 0x920},
        {25, 0x928}, {26, 0x926}, {27, 0x922},   {28, 0x92A},   {29, 0x800}, {1000, 0x800},
    };
    for (const auto& [align, flags] : cases) {
        RecordingDeviceContext dc;
        Args args;
        args.Align = align;
        Draw(dc, args);
        // Stops the test here if no pass was recorded, because the next line indexes the first
        // one.
        ASSERT_EQ(dc.Passes().size(), 1U);
        EXPECT_EQ(dc.Passes()[0].Flags, flags) << "align " << align;
    }
}

// The same code means something else in each mode: 4 is left and top here but centred, wrapped and
// unclipped in rectangle mode. Codes above 8 fall back to the result of code 0.
TEST(DrawStyledText, PointModeAlignCodesSetTheReferencePoint) {
    const std::vector<std::pair<int, std::uint32_t>> cases = {
        {0, TA_CENTER | TA_BASELINE}, {1, TA_CENTER | TA_TOP},       {2, TA_CENTER | TA_BOTTOM},
        {3, TA_LEFT | TA_BASELINE},   {4, TA_LEFT | TA_TOP},         {5, TA_LEFT | TA_BOTTOM},
        {6, TA_RIGHT | TA_BASELINE},  {7, TA_RIGHT | TA_TOP},        {8, TA_RIGHT | TA_BOTTOM},
        {9, TA_CENTER | TA_BASELINE}, {77, TA_CENTER | TA_BASELINE},
    };
    for (const auto& [align, reference] : cases) {
        RecordingDeviceContext dc;
        Args args;
        args.X = 5;
        args.Align = align;
        Draw(dc, args);
        EXPECT_EQ(dc.GetTextAlign(), reference) << "align " << align;
    }
    RecordingDeviceContext dc;
    // Sets a reference point that no fallback gives, so a changed alignment would be noticed. This
    // is the one SetTextAlign call counted below.
    dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    Args args;
    args.X = 5;
    args.Align = -1;
    Draw(dc, args);
    EXPECT_EQ(dc.CallsOf(Call::SetTextAlign).size(), 1U) << "a negative code leaves it alone";
    EXPECT_EQ(dc.GetTextAlign(), TA_RIGHT | TA_BOTTOM);
}

TEST(DrawStyledText, ModeAndClippingFollowXAndLeft) {
    // Options is compared only for ExtTextOut cases; the 0 in the DrawText rows is a filler.
    struct Case {
        const char* Name;
        int X;
        int Left;
        Call Expected;
        Rect Box;
        std::uint32_t Options;
    };
    // A negative left edge acts differently in the two modes. In rectangle mode all four edges are
    // replaced by 0, 0, 300, 300; in point mode the box is passed on as given and only ETO_CLIPPED
    // is dropped.
    const std::vector<Case> cases = {
        {"-1 is rectangle mode", -1, 10, Call::DrawText, {10, 20, 210, 120}, 0},
        {"a negative left means the fallback rectangle",
         -1,
         -1,
         Call::DrawText,
         {0, 0, 300, 300},
         0},
        {"-2 is point mode", -2, 10, Call::ExtTextOut, {10, 20, 210, 120}, ETO_CLIPPED},
        {"a left edge of 0 still clips", 7, 0, Call::ExtTextOut, {0, 20, 210, 120}, ETO_CLIPPED},
        {"a negative left draws unclipped", 7, -1, Call::ExtTextOut, {-1, 20, 210, 120}, 0},
    };
    for (const Case& c : cases) {
        RecordingDeviceContext dc;
        Args args;
        args.X = c.X;
        args.Left = c.Left;
        Draw(dc, args);
        ASSERT_EQ(dc.Passes().size(), 1U) << c.Name;
        const RecordedCall pass = dc.Passes()[0];
        EXPECT_EQ(pass.What, c.Expected) << c.Name;
        EXPECT_EQ(pass.Box, c.Box) << c.Name;
        if (c.Expected == Call::ExtTextOut) {
            EXPECT_EQ(pass.Flags, c.Options) << c.Name;
            EXPECT_EQ(pass.X, c.X) << c.Name;
        }
    }
}

TEST(DrawStyledText, StylesMakeTheirFonts) {
    struct Case {
        int Style;
        bool Italic;
        bool Underline;
        bool StrikeOut;
        int Quality;
    };
    // Styles 5 to 9 repeat the italic, underline and strike-out choices of 0 to 4 with quality 0
    // instead of 6. From 10 on, the result is that of style 0.
    const std::vector<Case> cases = {
        {0, false, false, false, 6},    {1, true, false, false, 6},   {2, false, true, false, 6},
        {3, true, true, false, 6},      {4, false, true, true, 6},    {5, false, false, false, 0},
        {6, true, false, false, 0},     {7, false, true, false, 0},   {8, true, true, false, 0},
        {9, false, true, true, 0},      {10, false, false, false, 6}, {12, false, false, false, 6},
        {1000, false, false, false, 6},
    };
    for (const Case& c : cases) {
        RecordingDeviceContext dc;
        Args args;
        args.Style = c.Style;
        // Height, width, weight and angle all differ from the defaults and from one another, so a
        // mix-up between them would show in the request.
        args.FontHeight = -23;
        args.FontWidth = 9;
        args.Weight = 700;
        // The font takes tenths of a degree and the fraction is dropped: 12.34 becomes 123.
        args.Angle = 12.34F;
        Draw(dc, args);
        const auto created = dc.CallsOf(Call::CreateFont);
        ASSERT_EQ(created.size(), 1U) << c.Style;
        FontRequest expected{.Height = -23,
                             .Width = 9,
                             .Escapement = 123,
                             .Orientation = 123,
                             .Weight = 700,
                             .Italic = c.Italic,
                             .Underline = c.Underline,
                             .StrikeOut = c.StrikeOut,
                             .CharSet = 1,
                             .OutPrecision = 0,
                             .ClipPrecision = 0,
                             .Quality = c.Quality,
                             .PitchAndFamily = 0,
                             .Face = "Arial"};
        EXPECT_EQ(created[0].Font, expected) << c.Style;
        // Equal handles show that the new font was selected before the pass was drawn, not merely
        // created.
        EXPECT_EQ(dc.Passes()[0].Handle, created[0].Handle) << c.Style << ": drawn with it";
    }
    RecordingDeviceContext dc;
    Args args;
    // A negative style creates no font, so on a fresh context the text is drawn with the stock
    // font.
    args.Style = -1;
    Draw(dc, args);
    EXPECT_TRUE(dc.CallsOf(Call::CreateFont).empty());
    EXPECT_EQ(dc.Passes()[0].Handle, dc.StockFont());
}

TEST(DrawStyledText, FaceNamesAndAnglesReachTheFont) {
    struct Case {
        std::string Face;
        float Angle;
        std::string ExpectedFace;
        int Escapement;
    };
    // The explicit length of 8 keeps the NUL and the letters after it in the string. Angles are
    // cut toward zero: 45.6 tenths give 45, -0.5 gives 0 and 3599.9 gives 3599, not a full turn.
    // NaN and 1e30 do not fit an int, so they must give 0 instead of being converted.
    const std::vector<Case> cases = {
        {"", 0.0F, "Lucida Console", 0},
        {std::string("Ver\0dana", 8), 4.56F, "Ver", 45},
        {"Arial", -0.05F, "Arial", 0},
        {"Arial", -1.5F, "Arial", -15},
        {"Arial", 359.99F, "Arial", 3599},
        {"Arial", std::numeric_limits<float>::quiet_NaN(), "Arial", 0},
        {"Arial", 1e30F, "Arial", 0},
    };
    for (const Case& c : cases) {
        RecordingDeviceContext dc;
        Args args;
        args.Face = c.Face;
        args.Angle = c.Angle;
        Draw(dc, args);
        const FontRequest font = dc.CallsOf(Call::CreateFont).at(0).Font;
        EXPECT_EQ(font.Face, c.ExpectedFace) << c.Angle;
        EXPECT_EQ(font.Escapement, c.Escapement) << c.Angle;
        EXPECT_EQ(font.Orientation, c.Escapement) << c.Angle;
    }
}

TEST(DrawStyledText, ReleasesOnlyFontsItMadeAndTheLastOneWithTheContext) {
    // Declared outside the block so that it outlives the context and still holds the calls made
    // while the context is destroyed.
    std::vector<RecordedCall> log;
    FontHandle callers = FontHandle::None;
    FontHandle first = FontHandle::None;
    FontHandle second = FontHandle::None;
    // The count is shared by all recording contexts, so the test compares it with its value at the
    // start and not with zero.
    const int facesBefore = RecordingDeviceContext::FacesAlive();
    {
        RecordingDeviceContext dc(log);
        // Stands for a font the caller made and selected itself. DrawStyledText may displace it
        // but must not delete it, which the loop over the log checks at the end.
        callers = dc.CreateFont(FontRequest{});
        dc.SelectFont(callers);
        Draw(dc, Args{});
        first = dc.CurrentFont();
        EXPECT_EQ(dc.LiveFonts(), (std::vector<FontHandle>{callers, first}))
            << "the caller's font, displaced, stays";

        dc.SelectFont(callers);  // the caller takes its font back in between
        Draw(dc, Args{});
        second = dc.CurrentFont();
        EXPECT_EQ(dc.LiveFonts(), (std::vector<FontHandle>{callers, second}))
            << "the previous own font goes, the caller's stays";

        Args keep;
        // With a negative style nothing replaces the second font, so it is neither deleted nor
        // deselected and two fonts stay alive.
        keep.Style = -1;
        Draw(dc, keep);
        EXPECT_EQ(dc.Passes().back().Handle, second) << "a negative style draws with it";
        EXPECT_EQ(dc.LiveFonts().size(), 2U);
    }
    EXPECT_EQ(RecordingDeviceContext::FacesAlive(), facesBefore) << "released with its context";
    for (const RecordedCall& call : log) {
        EXPECT_FALSE(call.What == Call::DeleteFont && call.Handle == callers);
    }
}

TEST(DrawStyledText, AReleasedContextIsForgotten) {
    std::vector<RecordedCall> log;
    auto dc = std::make_unique<RecordingDeviceContext>(log);
    Draw(*dc, Args{});
    // If the font noted for this context outlived it, the next Draw would delete a handle that the
    // new context never handed out.
    dc.reset();
    // Drops the first context's calls, so a DeleteFont found at the end can only come from the new
    // context.
    log.clear();
    // A new context may well take the released one's place in memory.
    dc = std::make_unique<RecordingDeviceContext>(log);
    Draw(*dc, Args{});
    EXPECT_TRUE(dc->CallsOf(Call::DeleteFont).empty());
}

TEST(DrawStyledText, AFontThatCannotBeMadeLeavesTheCurrentOne) {
    RecordingDeviceContext dc;
    Draw(dc, Args{});
    const FontHandle own = dc.CurrentFont();
    dc.FailFontCreation = true;
    // No replacement can be made here, so the font of the first call must stay selected and
    // undeleted. The single SelectFont is the one from that first call.
    Draw(dc, Args{});
    EXPECT_TRUE(dc.CallsOf(Call::DeleteFont).empty());
    EXPECT_EQ(dc.CallsOf(Call::SelectFont).size(), 1U);
    EXPECT_EQ(dc.Passes().back().Handle, own);
    dc.FailFontCreation = false;
    // Once creation works again the old font is replaced and deleted, which proves that the failed
    // call did not lose track of it.
    Draw(dc, Args{});
    EXPECT_EQ(dc.CallsOf(Call::DeleteFont).at(0).Handle, own) << "still owned, released later";
}

TEST(DrawStyledText, CharacterExtraIsSetOnlyWhenNotZeroAndThenStays) {
    RecordingDeviceContext dc;
    Args args;
    args.CharExtra = 3;
    args.Text = "abcd";
    Draw(dc, args);
    args.CharExtra = 0;
    // Code -1 wraps lines, unlike the default 14, and effect -1 only measures, so the returned
    // height tells how many lines the text took.
    args.Align = -1;
    args.Effect = -1;
    // One pixel too narrow for four cells with 3 extra pixels each. Without the extra spacing the
    // four cells would fit with 11 pixels to spare, so two lines prove that the 3 was kept.
    args.Right = 10 + 4 * (RecordingDeviceContext::CellWidth + 3) - 1;
    EXPECT_EQ(Draw(dc, args), 2 * RecordingDeviceContext::LineHeight)
        << "the second call lays out with the first call's spacing";
    EXPECT_EQ(dc.CallsOf(Call::SetTextCharacterExtra).size(), 1U);
    EXPECT_EQ(dc.GetTextCharacterExtra(), 3);
}

TEST(DrawStyledText, ResultIsTheLastPassesHeight) {
    constexpr int Line = RecordingDeviceContext::LineHeight;
    struct Case {
        const char* Name;
        std::string Text;
        int Effect;
        int Depth;
        int X;
        int Align;
        int Result;
    };
    // The rectangle (10, 20, 210, 120) holds 25 cells and six and a quarter lines.
    const std::string tenLines = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10";
    // Words of 20, 20 and 10 cells in 25 cells: no two neighbours fit together with their blank
    // (20 + 1 + 10 = 31), so each takes its own line.
    const std::string threeLines =
        std::string(20, 'a') + " " + std::string(20, 'b') + " " + std::string(10, 'c');
    // The result runs from the top of the rectangle to the bottom of the text. One line of 16 in
    // the middle starts at (100 - 16) / 2 = 42 and gives 58; at the bottom it gives the full 100.
    // Ten lines give 160, so the rectangle's height is no limit. Effect 5 at depth -1 gives 0
    // although its second-colour pass is drawn.
    const std::vector<Case> cases = {
        {"single line at the top", "abc", 0, 0, -1, 14, Line},
        {"single line in the middle", "abc", 3, 0, -1, 13, 42 + Line},
        {"single line at the bottom", "abc", 1, 0, -1, 15, 100},
        {"wrapped lines", threeLines, 0, 0, -1, 1, 3 * Line},
        {"measured wrapped lines", threeLines, -1, 0, -1, 1, 3 * Line},
        {"lines past the bottom count", tenLines, 0, 0, -1, 7, 10 * Line},
        {"as when measured", tenLines, -1, 0, -1, 7, 10 * Line},
        {"and drawn without clipping", tenLines, 0, 0, -1, 3, 10 * Line},
        {"opaque backing", "abc", 10, 0, -1, 2, Line},
        {"graded effect without steps", "abc", 5, -1, -1, 14, 0},
        {"graded effect", "abc", 8, 3, -1, 12, 100},
        {"effect 9", "abc", 9, 0, -1, 14, 0},
        {"unknown effect", "abc", 99, 0, -1, 14, 0},
        {"point mode", "abc", 0, 0, 5, 4, 0},
        {"opaque backing in point mode", "abc", 10, 0, 5, 4, 0},
        {"measuring in point mode", "abc", -1, 0, 5, 4, 0},
    };
    for (const Case& c : cases) {
        RecordingDeviceContext dc;
        Args args;
        args.Text = c.Text;
        args.Effect = c.Effect;
        args.Depth = c.Depth;
        args.X = c.X;
        args.Align = c.Align;
        EXPECT_EQ(Draw(dc, args), c.Result) << c.Name;
        // In point mode the opaque backing and measuring make no drawing call at all, so a result
        // of 0 is not enough to check.
        if (c.X != -1 && (c.Effect == 10 || c.Effect == -1)) {
            EXPECT_TRUE(dc.Passes().empty()) << c.Name;
        }
    }
}

TEST(DrawStyledText, MeasuringDrawsNothingAndKeepsTheTextColour) {
    RecordingDeviceContext dc;
    dc.SetTextColor(Rgb(1, 2, 3));
    Args args;
    args.Effect = -1;
    args.Align = 2;
    Draw(dc, args);
    const auto passes = dc.Passes();
    ASSERT_EQ(passes.size(), 1U);
    // Measuring still counts as a pass in the recording; DT_CALCRECT is what marks it as one that
    // puts nothing on the context.
    EXPECT_EQ(passes[0].Flags, 0x812U | DT_CALCRECT);
    EXPECT_EQ(passes[0].Box, (Rect{10, 20, 210, 120}));
    // The one call is the test's own at the top, so Draw must not have set a colour.
    EXPECT_EQ(dc.CallsOf(Call::SetTextColor).size(), 1U);
    EXPECT_EQ(dc.GetTextColor(), Rgb(1, 2, 3));
}

TEST(DrawStyledText, LeavesTheContextTransparentInTheLastColourWithItsFont) {
    struct Case {
        const char* Name;
        int Effect;
        ColorRef Colour;
    };
    const std::vector<Case> cases = {
        {"face colour last", 2, Face},
        {"graded, face colour last", 8, Face},
        {"only the second colour drawn", 5, Second},
        {"opaque backing ends transparent", 10, Face},
        {"nothing drawn", 9, Rgb(1, 2, 3)},
        {"measured", -1, Rgb(1, 2, 3)},
    };
    for (const Case& c : cases) {
        RecordingDeviceContext dc;
        // A colour that no effect uses, so the last two cases can tell an untouched context from
        // one that was set.
        dc.SetTextColor(Rgb(1, 2, 3));
        Args args;
        args.Effect = c.Effect;
        // Effect 5 needs the negative depth to stop after its second-colour pass; with steps it
        // would end in the face colour.
        args.Depth = c.Effect == 5 ? -1 : 2;
        Draw(dc, args);
        EXPECT_EQ(dc.GetBkMode(), BackgroundMode::Transparent) << c.Name;
        EXPECT_EQ(dc.GetTextColor(), c.Colour) << c.Name;
        EXPECT_EQ(dc.CurrentFont(), dc.CallsOf(Call::CreateFont).at(0).Handle) << c.Name;
    }
}

TEST(DrawStyledText, EllipsesShortenTheirOwnCopyForEveryPass) {
    for (const int align : {-2, -3}) {
        RecordingDeviceContext dc;
        Args args;
        // The 41 characters are 36 visible ones, the NUL and "tail". Without the length the string
        // would end at the NUL and the cut would go untested.
        args.Text = std::string("abcdefghijklmnopqrstuvwxyz0123456789\0tail", 41);
        const std::string callers = args.Text;
        args.Align = align;
        args.Effect = 2;
        // Room for 20 cells. Both expected texts fill it exactly: 17 + 3 dots for code -2, and 8 +
        // 3 dots + 9 for code -3.
        args.Right = args.Left + 20 * RecordingDeviceContext::CellWidth;
        Draw(dc, args);
        const auto passes = dc.Passes();
        ASSERT_EQ(passes.size(), 3U);
        // The first pass is given the full text and shortens the function's copy while drawing, so
        // the passes after it start from the shortened text.
        EXPECT_EQ(passes[0].Text, "abcdefghijklmnopqrstuvwxyz0123456789") << "up to the NUL";
        const std::string shortened = align == -2 ? "abcdefghijklmnopq..." : "abcdefgh...123456789";
        EXPECT_EQ(passes[1].Text, shortened);
        EXPECT_EQ(passes[2].Text, shortened);
        EXPECT_EQ(args.Text, callers);
    }
}

TEST(DrawStyledText, TextStopsAtItsFirstNulInEveryPass) {
    RecordingDeviceContext dc;
    Args args;
    // The blank after the NUL matters: "\034" would be read as one octal escape, a single
    // character.
    args.Text = std::string("12\0 34", 6);
    args.Effect = 10;
    Draw(dc, args);
    const auto passes = dc.Passes();
    ASSERT_EQ(passes.size(), 3U);
    EXPECT_EQ(passes[1].Text, "12");
    EXPECT_EQ(passes[2].Text, "12");
}

TEST(PaintDisplay, MakesTheDisplaysOneCall) {
    RecordingDeviceContext dc;
    PaintDisplay(dc, "-1234.5", 291, 194);
    std::vector<Call> order;
    for (const RecordedCall& call : dc.Calls) {
        order.push_back(call.What);
    }
    // The mode and colour are set once for both opaque passes, then again before the final
    // transparent pass. Because whole vectors are compared, an added or moved context call fails
    // here.
    EXPECT_EQ(order, (std::vector<Call>{Call::SetBkMode, Call::CreateFont, Call::SelectFont,
                                        Call::SetBkMode, Call::SetTextColor, Call::DrawText,
                                        Call::DrawText, Call::SetBkMode, Call::SetTextColor,
                                        Call::DrawText}));
    const FontRequest font = dc.CallsOf(Call::CreateFont)[0].Font;
    EXPECT_EQ(font, (FontRequest{.Height = 0,
                                 .Width = 0,
                                 .Weight = 1000,
                                 .Quality = CLEARTYPE_NATURAL_QUALITY,
                                 .Face = "Courier New"}));
    const auto passes = dc.Passes();
    // The backing is the text rectangle 5, 15, 281, 184 moved by one pixel right and down. Its
    // right and bottom come from the client size less 10: 291 - 10 and 194 - 10.
    const Rect backing{6, 16, 282, 185};
    const std::vector<std::tuple<std::string, Rect, ColorRef, BackgroundMode>> expected = {
        {std::string(24, ' '), backing, Rgb(255, 255, 255), BackgroundMode::Opaque},
        {"-1234.5", backing, Rgb(255, 255, 255), BackgroundMode::Opaque},
        {"-1234.5", Rect{5, 15, 281, 184}, Rgb(0, 0, 0), BackgroundMode::Transparent},
    };
    ASSERT_EQ(passes.size(), expected.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const auto& [text, box, colour, mode] = expected[i];
        EXPECT_EQ(passes[i].Text, text) << i;
        EXPECT_EQ(passes[i].Box, box) << i;
        EXPECT_EQ(passes[i].Colour, colour) << i;
        EXPECT_EQ(passes[i].Mode, mode) << i;
        EXPECT_EQ(passes[i].Flags, DT_NOPREFIX | DT_WORDBREAK | DT_RIGHT) << i;
    }
    EXPECT_TRUE(dc.CallsOf(Call::SetBkColor).empty()) << "the strip is the context's own colour";

    RecordingDeviceContext rolledUp;
    // Only the height changes, so only the bottom edge may: 46 - 10 = 36.
    PaintDisplay(rolledUp, "0", 291, 46);
    EXPECT_EQ(rolledUp.Passes().back().Box, (Rect{5, 15, 281, 36}));
}

}  // namespace
}  // namespace kestrix::render
