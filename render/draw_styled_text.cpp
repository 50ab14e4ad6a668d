// SPDX-License-Identifier: MIT
#include "render/draw_styled_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/gdi/text_layout.h"

namespace kestrix::render {

namespace gdi = platform::gdi;

namespace {

// Draws a string in a chosen effect by repeating it in passes, each with its own offset and
// colour. DrawStyledText prepares the context, makes a font when asked, and then either lays the
// text out in a rectangle or anchors it at a point. Both paths hand their drawing callbacks to
// RunPasses, which decides the order of colours and offsets; measuring and the opaque backing are
// handled on the rectangle path alone. Background mode, font and colour live in the context, so
// each must be set before the pass that relies on it.
constexpr std::string_view DefaultFace = "Lucida Console";
// The opaque backing is at least this many cells wide, so a short text sits on a steady strip.
constexpr std::string_view BlankRun = "                        ";
static_assert(BlankRun.size() == 24);
// Laid out in (0, 0, 300, 300) when the caller gives a negative left edge.
constexpr gdi::Rect FallbackRectangle{0, 0, 300, 300};

struct FontStyle {
    bool Italic;
    bool Underline;
    bool StrikeOut;
    int Quality;
};

// Indexed by style, so the order counts: 5 to 9 repeat the looks of 0 to 4 with the other quality.
// Style 7, for example, is underlined like style 2.
constexpr std::array<FontStyle, 10> FontStyles = {{
    {false, false, false, gdi::CLEARTYPE_NATURAL_QUALITY},
    {true, false, false, gdi::CLEARTYPE_NATURAL_QUALITY},
    {false, true, false, gdi::CLEARTYPE_NATURAL_QUALITY},
    {true, true, false, gdi::CLEARTYPE_NATURAL_QUALITY},
    {false, true, true, gdi::CLEARTYPE_NATURAL_QUALITY},
    {false, false, false, gdi::DEFAULT_QUALITY},
    {true, false, false, gdi::DEFAULT_QUALITY},
    {false, true, false, gdi::DEFAULT_QUALITY},
    {true, true, false, gdi::DEFAULT_QUALITY},
    {false, true, true, gdi::DEFAULT_QUALITY},
}};

gdi::ColorRef ColourOf(std::int32_t red, std::int32_t green, std::int32_t blue) {
    // The casts wrap instead of clamping: 256 becomes 0 and -1 becomes 255.
    return gdi::Rgb(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                    static_cast<std::uint8_t>(blue));
}

// Tenths of a degree, toward zero; angles beyond any integer (or not numbers) give none.
int Escapement(float angle) {
    const double tenths = std::trunc(static_cast<double>(angle) * 10.0);
    // Written as a negated comparison because NaN compares false with everything and so lands here
    // too; the cast below then only sees values an int can hold. An angle of 12.34 gives 123.
    if (!(std::abs(tenths) <= std::numeric_limits<std::int32_t>::max())) {
        return 0;
    }
    return static_cast<int>(tenths);
}

// Offsets saturate, so an extreme depth or position cannot overflow a coordinate.
int Shifted(int base, std::int64_t delta) {
    // Added in 64 bits, so the sum itself cannot wrap before it is clamped: the largest int plus 1
    // stays the largest int.
    const std::int64_t sum = std::int64_t{base} + delta;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

gdi::Rect Moved(const gdi::Rect& rect, std::int64_t dx, std::int64_t dy) {
    return {Shifted(rect.Left, dx), Shifted(rect.Top, dy), Shifted(rect.Right, dx),
            Shifted(rect.Bottom, dy)};
}

void MakeFont(gdi::DeviceContext& dc, std::int32_t style, std::int32_t fontWidth,
              std::int32_t fontHeight, float angle, std::int32_t weight,
              std::string_view faceName) {
    // Styles above 9 fall back to 0. A negative style would index before the table; DrawStyledText
    // keeps those away by calling this only for 0 or more.
    const FontStyle& look = FontStyles[style <= 9 ? style : 0];
    const int escapement = Escapement(angle);
    // Cut before the emptiness test, so a name that starts with a NUL also gets the default face.
    const std::string_view face = gdi::UpToNul(faceName);
    gdi::FontRequest request{
        .Height = fontHeight,
        .Width = fontWidth,
        .Escapement = escapement,
        .Orientation = escapement,
        .Weight = weight,
        .Italic = look.Italic,
        .Underline = look.Underline,
        .StrikeOut = look.StrikeOut,
        .CharSet = gdi::DEFAULT_CHARSET,
        .OutPrecision = gdi::OUT_DEFAULT_PRECIS,
        .ClipPrecision = gdi::CLIP_DEFAULT_PRECIS,
        .Quality = look.Quality,
        .PitchAndFamily = gdi::DEFAULT_PITCH | gdi::FF_DONTCARE,
        .Face = std::string(face.empty() ? DefaultFace : face),
    };
    const gdi::FontHandle font = dc.CreateFont(request);
    // Without a new font the one already current stays in place, and the caller goes on to draw
    // with it.
    if (font == gdi::FontHandle::None) {
        return;
    }
    // The font stays current for later calls; the context deletes it when the next one made here
    // takes its place, or when the context goes.
    dc.KeepFontCurrent(font);
}

struct Colours {
    std::int32_t Face[3];
    std::int32_t Second[3];
};

// The colour of graded step k: from the second colour on the farthest copy to the face colour on
// the copy at offset 0, each component on its low 8 bits.
gdi::ColorRef GradedColour(const Colours& colours, std::int32_t depth, std::int32_t k) {
    // Widened before adding 1, so the largest depth does not overflow. The division below is safe
    // because the loop in RunPasses calls this only with a depth of 0 or more.
    const std::int64_t steps = std::int64_t{depth} + 1;
    std::int32_t component[3];
    for (int i = 0; i < 3; ++i) {
        const std::int64_t second = colours.Second[i] & 0xFF;
        const std::int64_t face = colours.Face[i] & 0xFF;
        // With depth 3, second 255 and face 0, k = 3, 2, 1, 0 give 192, 128, 64, 0: the farthest
        // copy is already one step towards the face colour, and k = 0 hits it exactly.
        component[i] = static_cast<std::int32_t>(second + (face - second) * (steps - k) / steps);
    }
    return ColourOf(component[0], component[1], component[2]);
}

struct Offset {
    int Dx;
    int Dy;
};

// Runs the passes of effects 0 to 8 in drawing order: `setColour` before the passes of each
// colour, `draw` for each pass with its offset. Returns whether the effect has a last pass that
// gives the result (graded effects with a negative depth have none).
template <typename SetColour, typename Draw>
bool RunPasses(std::int32_t effect, std::int32_t depth, const Colours& colours,
               SetColour&& setColour, Draw&& draw) {
    const gdi::ColorRef face = ColourOf(colours.Face[0], colours.Face[1], colours.Face[2]);
    const gdi::ColorRef second = ColourOf(colours.Second[0], colours.Second[1], colours.Second[2]);
    switch (effect) {
        case 0:
            setColour(face);
            draw(0, 0);
            return true;
        case 1:
            setColour(second);
            draw(1, 1);
            setColour(face);
            draw(0, 0);
            return true;
        case 2:
        case 3: {
            // Effect 2 puts its copies at (-1, -1) and (1, 1); effect 3 moves the lower right one
            // out to (2, 2).
            const int far = effect == 2 ? 1 : 2;
            setColour(second);
            draw(-1, -1);
            draw(far, far);
            setColour(face);
            draw(0, 0);
            return true;
        }
        case 5:
        case 6:
            // One ungraded copy up and to the left goes down first, under the graded ones. It is
            // drawn even when a negative depth leaves the loop below nothing to do.
            setColour(second);
            draw(-1, -1);
            break;
        case 4:
        case 7:
        case 8:
            break;
        default:
            return false;
    }
    // Farthest copy first, so that nearer ones cover it and the face colour at offset 0 ends on
    // top. Effect 8 draws eight times per step, so depth 2 costs 24 passes.
    for (std::int32_t k = depth; k >= 0; --k) {
        setColour(GradedColour(colours, depth, k));
        switch (effect) {
            case 4:
                draw(0, k);
                break;
            case 5:
                draw(k, k);
                break;
            case 6:
                draw(-k, k);
                break;
            case 7:
                draw(-k, k);
                draw(0, k);
                break;
            default:
                for (const Offset offset : std::array<Offset, 8>{
                         {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}}}) {
                    draw(offset.Dx * k, offset.Dy * k);
                }
                break;
        }
    }
    return depth >= 0;
}

std::int32_t DrawInRectangle(gdi::DeviceContext& dc, std::string_view text, std::int32_t effect,
                             std::int32_t depth, const gdi::Rect& rect, std::int32_t align,
                             const Colours& colours) {
    const std::uint32_t format = RectangleFormat(align);
    const bool shortens = (format & gdi::DT_MODIFYSTRING) != 0;
    // The ellipsis modes shorten the text they draw; they do it in a copy of their own, which
    // every later pass of the call then draws.
    std::string copy = shortens ? std::string(gdi::UpToNul(text)) : std::string();
    // Evaluated anew for each pass, since the previous DrawText may have changed the copy.
    auto passText = [&]() { return gdi::UpToNul(shortens ? std::string_view(copy) : text); };
    std::int32_t result = 0;
    auto draw = [&](std::int64_t dx, std::int64_t dy) {
        // Each pass gets a fresh rectangle, so nothing DrawText writes into it carries over to the
        // next one; the result is overwritten each time and the last pass wins.
        gdi::Rect moved = Moved(rect, dx, dy);
        result = dc.DrawText(passText(), moved, format, shortens ? &copy : nullptr);
    };
    auto setColour = [&](gdi::ColorRef colour) { dc.SetTextColor(colour); };

    if (effect == -1) {
        // Only DrawText's return value reaches the caller; the measured rectangle is dropped.
        gdi::Rect measured = rect;
        return dc.DrawText(passText(), measured, format | gdi::DT_CALCRECT,
                           shortens ? &copy : nullptr);
    }
    if (effect == 10) {
        // While the mode is opaque, the blanks and then the shifted text fill their own
        // background, so a text longer than the blanks still gets a full backing. The mode must be
        // transparent again before the face pass, or that pass would paint over the shifted copy.
        dc.SetBkMode(gdi::BackgroundMode::Opaque);
        setColour(ColourOf(colours.Second[0], colours.Second[1], colours.Second[2]));
        gdi::Rect backing = Moved(rect, 1, 1);
        dc.DrawText(BlankRun, backing, format);
        draw(1, 1);
        dc.SetBkMode(gdi::BackgroundMode::Transparent);
        setColour(ColourOf(colours.Face[0], colours.Face[1], colours.Face[2]));
        draw(0, 0);
        return result;
    }
    return RunPasses(effect, depth, colours, setColour, draw) ? result : 0;
}

void DrawAtPoint(gdi::DeviceContext& dc, std::string_view text, std::int32_t effect,
                 std::int32_t depth, std::int32_t x, std::int32_t y, const gdi::Rect& clip,
                 std::int32_t align, const Colours& colours) {
    // A negative code leaves the alignment the context already has.
    if (align >= 0) {
        dc.SetTextAlign(PointAlignment(align));
    }
    const std::uint32_t options = clip.Left >= 0 ? gdi::ETO_CLIPPED : 0;
    RunPasses(
        effect, depth, colours, [&](gdi::ColorRef colour) { dc.SetTextColor(colour); },
        [&](std::int64_t dx, std::int64_t dy) {
            dc.ExtTextOut(Shifted(x, dx), Shifted(y, dy), options, clip, gdi::UpToNul(text));
        });
}

}  // namespace

std::uint32_t RectangleFormat(std::int32_t align) {
    using namespace gdi;
    // The single-line codes 10 to 18 (and 20 to 28 unclipped) form a grid: 3 x horizontal +
    // vertical, horizontal centre/left/right, vertical middle/top/bottom.
    constexpr std::array<std::uint32_t, 3> Horizontal = {DT_CENTER, DT_LEFT, DT_RIGHT};
    constexpr std::array<std::uint32_t, 3> Vertical = {DT_VCENTER, DT_TOP, DT_BOTTOM};
    switch (align) {
        case -3:
            // The two ellipsis codes omit DT_NOPREFIX, so DrawText treats an ampersand as a prefix
            // here. DT_MODIFYSTRING is also what makes DrawInRectangle work on a copy.
            return DT_SINGLELINE | DT_EDITCONTROL | DT_PATH_ELLIPSIS | DT_MODIFYSTRING;
        case -2:
            return DT_SINGLELINE | DT_EDITCONTROL | DT_END_ELLIPSIS | DT_MODIFYSTRING;
        case -1:
        case 1:
            return DT_NOPREFIX | DT_WORDBREAK;
        case 0:
            return DT_NOPREFIX | DT_WORDBREAK | DT_CENTER;
        case 2:
            return DT_NOPREFIX | DT_WORDBREAK | DT_RIGHT;
        case 3:
        case 5:
            return DT_NOPREFIX | DT_WORDBREAK | DT_NOCLIP;
        case 4:
            return DT_NOPREFIX | DT_WORDBREAK | DT_NOCLIP | DT_CENTER;
        case 6:
            return DT_NOPREFIX | DT_WORDBREAK | DT_NOCLIP | DT_RIGHT;
        default:
            break;
    }
    // 19 and 29 must stay out: their cell 9 would index past the end of the horizontal table.
    const bool grid = (align >= 10 && align <= 18) || (align >= 20 && align <= 28);
    if (!grid) {
        return DT_NOPREFIX;
    }
    // Code 15 is cell 5: 5 / 3 = 1 is left and 5 % 3 = 2 is bottom. Code 27 is cell 7, right and
    // top, unclipped.
    const int cell = align % 10;
    return DT_NOPREFIX | DT_SINGLELINE | Horizontal[cell / 3] | Vertical[cell % 3] |
           (align >= 20 ? DT_NOCLIP : 0);
}

std::uint32_t PointAlignment(std::int32_t align) {
    using namespace gdi;
    constexpr std::array<std::uint32_t, 3> Horizontal = {TA_CENTER, TA_LEFT, TA_RIGHT};
    constexpr std::array<std::uint32_t, 3> Vertical = {TA_BASELINE, TA_TOP, TA_BOTTOM};
    // Codes above 8 become 0, centred on the baseline; negative ones must be kept out by the
    // caller, as DrawAtPoint does. Code 5 gives left and bottom.
    const int cell = align <= 8 ? align : 0;
    return Horizontal[cell / 3] | Vertical[cell % 3];
}

std::int32_t DrawStyledText(gdi::DeviceContext& dc, std::string_view text, const StyledText& call) {
    dc.SetBkMode(gdi::BackgroundMode::Transparent);
    // Zero means leave alone, not reset: spacing set on the context earlier stays in force.
    if (call.CharExtra != 0) {
        dc.SetTextCharacterExtra(call.CharExtra);
    }
    if (call.Style >= 0) {
        MakeFont(dc, call.Style, call.FontWidth, call.FontHeight, call.Angle, call.Weight,
                 call.FaceName);
    }
    const Colours colours{{call.Red, call.Green, call.Blue},
                          {call.ShadowRed, call.ShadowGreen, call.ShadowBlue}};
    const gdi::Rect given{call.Left, call.Top, call.Right, call.Bottom};
    // Since -1 selects the rectangle, text cannot be anchored at x = -1; other negative positions
    // work.
    if (call.X == -1) {
        // The fallback belongs to this mode only. In point mode a negative left edge goes through
        // unchanged, because there it turns clipping off.
        const gdi::Rect rect = call.Left < 0 ? FallbackRectangle : given;
        return DrawInRectangle(dc, text, call.Effect, call.Depth, rect, call.Align, colours);
    }
    DrawAtPoint(dc, text, call.Effect, call.Depth, call.X, call.Y, given, call.Align, colours);
    return 0;
}

}  // namespace kestrix::render
