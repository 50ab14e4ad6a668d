// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/device_context.h"

namespace kestrix::platform::gdi {

// The metrics of the current font that the layout needs, in whole device units like the rest of
// the drawing layer, so that neighbouring character cells meet exactly.
class CharMetrics {
public:
    // Advance of one character, the context's extra spacing included.
    virtual int Advance(unsigned char c) const = 0;
    virtual int LineHeight() const = 0;
    virtual int Ascent() const = 0;
    // How far right of where it starts a character's glyph can show: its advance, or more where
    // negative spacing makes the advance shorter than the glyph.
    virtual int Reach(unsigned char c) const { return Advance(c); }

protected:
    ~CharMetrics() = default;
};

// A font face's metrics with the context's extra spacing added after every character.
class SpacedMetrics final : public CharMetrics {
public:
    SpacedMetrics(const FontFace& face, int extra) : face_(face), extra_(extra) {}
    int Advance(unsigned char c) const override;
    int LineHeight() const override { return face_.LineHeight(); }
    int Ascent() const override { return face_.Ascent(); }
    int Reach(unsigned char c) const override;

private:
    const FontFace& face_;
    int extra_;
};

// A stretch of one line that lies in the visible area, ready to draw: its characters start at X,
// the line's top is Y, and Width is the sum of their advances.
struct TextRun {
    int X = 0;
    int Y = 0;
    int Width = 0;
    std::string Chars;
    // Positions in Chars of characters marked as mnemonics.
    std::vector<std::size_t> Mnemonics;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// One drawing call's text, laid out, with the state it is drawn in.
struct TextPaint {
    const std::vector<TextRun>& Runs;
    const FontRequest& Font;
    const FontFace& Face;
    // Advances with the context's extra spacing.
    const CharMetrics& Metrics;
    // Nothing is drawn outside it, when there is one.
    std::optional<Rect> Clip;
    // The point that a font's escapement turns the text about.
    int PivotX = 0;
    int PivotY = 0;
    BackgroundMode Mode = BackgroundMode::Transparent;
    ColorRef Background = 0;
    ColorRef Text = 0;
};

struct TextLayout {
    std::vector<TextRun> Runs;
    // DrawText's result: the height of all the lines, or, placed by DT_VCENTER or DT_BOTTOM, the
    // distance from the rectangle's top to the bottom of the line.
    int Height = 0;
    // The text's own box, as DT_CALCRECT reports it.
    Rect Bounds;
    // Set when an ellipsis shortened the text: the shortened text, with its mnemonic marks, ready
    // to be laid out again with the same result.
    bool Shortened = false;
    std::string ShortenedText;
};

// Coordinates are kept within this far of the origin and advances within 0 to MaxAdvance, so
// that sums over a whole text cannot overflow; nothing that can show lies beyond them.
constexpr int MaxCoordinate = 1 << 27;
constexpr int MaxAdvance = 1 << 16;

// A character's advance with the extra spacing: never negative, so characters never step back.
int CellAdvance(int glyphAdvance, int extra);
int ClampCoordinate(int value);
Rect ClampRect(const Rect& rect);

// An area that no drawing leaves; used where nothing but the text itself bounds the layout.
constexpr Rect Unbounded{-(1 << 29), -(1 << 29), 1 << 29, 1 << 29};

// Lays the text out in `rect` by the DT_ flags. `visible` is what can be seen of the surface:
// lines outside it and characters beside it are not placed, and every character is measured once
// at most, so a text of any size costs little more than a walk through it. The height counts
// every line, seen or not. DT_CALCRECT lays out everything and places nothing.
TextLayout LayOutText(std::string_view text, const Rect& rect, std::uint32_t format,
                      const CharMetrics& metrics, const Rect& visible);

// Both take the text already cut at its first NUL.

// Places the single line of ExtTextOut at (x, y) by the TA_ alignment; one run at most, holding
// the characters that fall inside `visible`.
std::vector<TextRun> LayOutPointText(std::string_view text, int x, int y, std::uint32_t align,
                                     const CharMetrics& metrics, const Rect& visible);

// The text up to its first NUL character.
std::string_view UpToNul(std::string_view text);

// Half of an odd number goes to the even neighbour, as every rounding to whole pixels does here.
int HalfToEven(int value);

}  // namespace kestrix::platform::gdi
