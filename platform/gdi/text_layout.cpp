// SPDX-License-Identifier: MIT
#include "platform/gdi/text_layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace kestrix::platform::gdi {

namespace {

enum class Horizontal { Left, Centre, Right };

// A font's advance depends on the character alone, so each of the 256 is asked for once at most
// however long the text.
class CachedMetrics final : public CharMetrics {
public:
    explicit CachedMetrics(const CharMetrics& metrics) : metrics_(metrics) {
        advances_.fill(Unknown);
        reaches_.fill(Unknown);
    }
    int Advance(unsigned char c) const override {
        return Cached(advances_[c], [&] { return metrics_.Advance(c); });
    }
    int Reach(unsigned char c) const override {
        return Cached(reaches_[c], [&] { return metrics_.Reach(c); });
    }
    int LineHeight() const override { return metrics_.LineHeight(); }
    int Ascent() const override { return metrics_.Ascent(); }

private:
    static constexpr int Unknown = -1;
    template <typename Ask>
    static int Cached(int& slot, Ask&& ask) {
        if (slot == Unknown) {
            slot = ask();
        }
        return slot;
    }

    const CharMetrics& metrics_;
    mutable std::array<int, 256> advances_{};
    mutable std::array<int, 256> reaches_{};
};

// The characters as shown, with the positions of those that carry a mnemonic underline.
struct ShownText {
    // The caller's text as it stands, or a changed copy; a view into the copy would not survive
    // a move of this object, hence the two.
    std::string_view Borrowed;
    std::optional<std::string> Owned;
    std::vector<std::size_t> Mnemonics;

    std::string_view Chars() const { return Owned ? std::string_view(*Owned) : Borrowed; }
};

// "&x" shows x underlined, "&&" shows one "&", and a lone "&" at the end shows nothing.
ShownText StripPrefixes(std::string_view text) {
    ShownText shown;
    std::string& chars = shown.Owned.emplace();
    chars.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (++i == text.size()) {
                break;
            }
            if (text[i] != '&') {
                shown.Mnemonics.push_back(chars.size());
            }
        }
        chars.push_back(text[i]);
    }
    return shown;
}

// The inverse of StripPrefixes, so that a shortened copy lays out the same way again.
std::string RestorePrefixes(std::string_view chars, const std::vector<std::size_t>& mnemonics) {
    std::string text;
    text.reserve(chars.size() + mnemonics.size());
    auto mark = mnemonics.begin();
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (mark != mnemonics.end() && *mark == i) {
            text.push_back('&');
            ++mark;
        } else if (chars[i] == '&') {
            text.push_back('&');
        }
        text.push_back(chars[i]);
    }
    return text;
}

// Past 2^29 a width is only ever compared and halved, so the sum stops there.
int Measure(std::string_view s, std::size_t from, std::size_t to, const CharMetrics& metrics) {
    constexpr int Enough = 1 << 29;
    int width = 0;
    for (std::size_t i = from; i < to && width < Enough; ++i) {
        width += metrics.Advance(static_cast<unsigned char>(s[i]));
    }
    return std::min(width, Enough);
}

// End of the longest stretch from `from` (before `to`) no wider than `limit`.
std::size_t FitForward(std::string_view s, std::size_t from, std::size_t to, int limit,
                       const CharMetrics& metrics, int& width) {
    width = 0;
    std::size_t i = from;
    for (; i < to; ++i) {
        const int advance = metrics.Advance(static_cast<unsigned char>(s[i]));
        if (width + advance > limit) {
            break;
        }
        width += advance;
    }
    return i;
}

// Start of the longest stretch ending at `to` (not before `from`) no wider than `limit`.
std::size_t FitBackward(std::string_view s, std::size_t from, std::size_t to, int limit,
                        const CharMetrics& metrics, int& width) {
    width = 0;
    std::size_t i = to;
    for (; i > from; --i) {
        const int advance = metrics.Advance(static_cast<unsigned char>(s[i - 1]));
        if (width + advance > limit) {
            break;
        }
        width += advance;
    }
    return i;
}

// A shortened single line: the characters kept before the ellipsis and after it.
struct Shortening {
    std::size_t HeadEnd = 0;
    std::size_t TailStart = 0;
};

// Keeps as much of the start as fits with "..." after it.
Shortening EndEllipsis(std::string_view s, int budget, const CharMetrics& metrics) {
    int width = 0;
    return {FitForward(s, 0, s.size(), budget, metrics, width), s.size()};
}

// Keeps the last path component whole where it fits and as much of the start as fits besides;
// without a backslash, start and end share the room, so the cut falls in the middle.
Shortening PathEllipsis(std::string_view s, int budget, const CharMetrics& metrics) {
    const std::size_t slash = s.rfind('\\');
    int headWidth = 0;
    int tailWidth = 0;
    if (slash == std::string_view::npos) {
        const std::size_t headEnd = FitForward(s, 0, s.size(), budget / 2, metrics, headWidth);
        return {headEnd, FitBackward(s, headEnd, s.size(), budget - headWidth, metrics, tailWidth)};
    }
    const std::size_t tailStart = FitBackward(s, slash, s.size(), budget, metrics, tailWidth);
    if (tailStart > slash) {
        return {0, tailStart};
    }
    return {FitForward(s, 0, slash, budget - tailWidth, metrics, headWidth), tailStart};
}

// Replaces `shown` by its shortened form when it is wider than `width`.
bool ShortenWithEllipsis(ShownText& shown, std::uint32_t format, int width,
                         const CharMetrics& metrics) {
    int fitted = 0;
    if (FitForward(shown.Chars(), 0, shown.Chars().size(), width, metrics, fitted) ==
        shown.Chars().size()) {
        return false;
    }
    constexpr std::string_view Ellipsis = "...";
    const int budget = std::max(0, width - Measure(Ellipsis, 0, Ellipsis.size(), metrics));
    const Shortening cut = (format & DT_PATH_ELLIPSIS) != 0
                               ? PathEllipsis(shown.Chars(), budget, metrics)
                               : EndEllipsis(shown.Chars(), budget, metrics);
    std::string shortened;
    shortened.reserve(cut.HeadEnd + Ellipsis.size() + shown.Chars().size() - cut.TailStart);
    shortened.append(shown.Chars().substr(0, cut.HeadEnd));
    shortened.append(Ellipsis);
    shortened.append(shown.Chars().substr(cut.TailStart));
    std::vector<std::size_t> mnemonics;
    for (const std::size_t mark : shown.Mnemonics) {
        if (mark < cut.HeadEnd) {
            mnemonics.push_back(mark);
        } else if (mark >= cut.TailStart) {
            mnemonics.push_back(mark - cut.TailStart + cut.HeadEnd + Ellipsis.size());
        }
    }
    shown.Owned = std::move(shortened);
    shown.Mnemonics = std::move(mnemonics);
    return true;
}

// How far right of the end of its advances the glyphs of s[from, to) reach: nothing, unless
// negative spacing makes advances shorter than glyphs. A glyph reaches MaxAdvance at most, so the
// walk back from the end stops once the advances behind it add up to that.
int Overhang(std::string_view s, std::size_t from, std::size_t to, const CharMetrics& metrics) {
    int overhang = 0;
    int behind = 0;
    for (std::size_t i = to; i > from && behind < MaxAdvance; --i) {
        const auto c = static_cast<unsigned char>(s[i - 1]);
        const int advance = metrics.Advance(c);
        overhang = std::max(overhang, metrics.Reach(c) - advance - behind);
        behind += advance;
    }
    return overhang;
}

// Adds the visible part of the line s[from, to) whose top is y, placed between `left` and
// `right`. Without a known width only a centred line is measured whole: a left-aligned line is
// walked from its start and a right-aligned one from its end, each only as far as can be seen.
// A character is left out only when its glyph cannot show: when it starts right of the visible
// area, or reaches no further than its left edge. A character that advances by nothing stays,
// and a right-aligned line ends where its glyphs end, so that negative spacing, which stacks
// them, keeps them inside the rectangle as it does at the other alignments.
void PlaceLine(TextLayout& layout, const ShownText& shown, std::size_t from, std::size_t to, int y,
               std::optional<int> width, Horizontal horizontal, int left, int right,
               const Rect& visible, const CharMetrics& metrics) {
    if (y + metrics.LineHeight() <= visible.Top || y >= visible.Bottom) {
        return;
    }
    const std::string_view s = shown.Chars();
    auto advance = [&](std::size_t i) { return metrics.Advance(static_cast<unsigned char>(s[i])); };
    auto reach = [&](std::size_t i) { return metrics.Reach(static_cast<unsigned char>(s[i])); };
    std::size_t first = from;
    std::size_t last = from;
    int x = 0;
    int runWidth = 0;
    if (horizontal == Horizontal::Right) {
        right -= Overhang(s, from, to, metrics);
    }
    if (horizontal == Horizontal::Right && !width) {
        int edge = right;
        last = to;
        while (last > from && edge - advance(last - 1) > visible.Right) {
            edge -= advance(--last);
        }
        x = edge;
        first = last;
        while (first > from && x - advance(first - 1) + reach(first - 1) > visible.Left) {
            x -= advance(--first);
        }
        runWidth = edge - x;
    } else {
        if (horizontal == Horizontal::Centre && !width) {
            width = Measure(s, from, to, metrics);
        }
        // The leftover room is halved relative to the left edge, so that the same line in a
        // moved rectangle moves by exactly as much.
        x = horizontal == Horizontal::Left     ? left
            : horizontal == Horizontal::Centre ? left + HalfToEven(right - left - *width)
                                               : right - *width;
        while (first < to && x + reach(first) <= visible.Left) {
            x += advance(first++);
        }
        last = first;
        while (last < to && x + runWidth <= visible.Right) {
            runWidth += advance(last++);
        }
    }
    if (first == last) {
        return;
    }
    TextRun run{x, y, runWidth, std::string(s.substr(first, last - first)), {}};
    for (auto mark = std::lower_bound(shown.Mnemonics.begin(), shown.Mnemonics.end(), first);
         mark != shown.Mnemonics.end() && *mark < last; ++mark) {
        run.Mnemonics.push_back(*mark - first);
    }
    layout.Runs.push_back(std::move(run));
}

struct Line {
    std::size_t End = 0;
    std::size_t Next = 0;
    std::optional<int> Width;
};

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// Past a line break: CR LF counts as one.
std::size_t SkipLineBreak(std::string_view s, std::size_t i) {
    if (i < s.size() && s[i] == '\r') {
        ++i;
        return i < s.size() && s[i] == '\n' ? i + 1 : i;
    }
    return i < s.size() && s[i] == '\n' ? i + 1 : i;
}

// A line that breaks only at line-break characters.
Line UnwrappedLine(std::string_view s, std::size_t from) {
    const std::size_t end = std::min(s.find_first_of("\r\n", from), s.size());
    return {end, SkipLineBreak(s, end), std::nullopt};
}

// A line that also breaks between words before passing `limit`. The spaces at a break are drawn
// on neither line. A word longer than a whole line is broken after the last character that fits
// (one character at least), so every line stays inside the rectangle and a text without spaces
// still shows from its start.
Line WrappedLine(std::string_view s, std::size_t from, int limit, const CharMetrics& metrics) {
    int x = 0;
    // Start of the latest run of spaces that follows a word on this line; `from` while none.
    std::size_t gapStart = from;
    int widthBeforeGap = 0;
    for (std::size_t i = from; i < s.size(); ++i) {
        const char c = s[i];
        if (IsLineBreak(c)) {
            return {i, SkipLineBreak(s, i), x};
        }
        const int advance = metrics.Advance(static_cast<unsigned char>(c));
        if (x + advance > limit && i > from) {
            if (c != ' ' && gapStart == from) {
                return {i, i, x};
            }
            Line line{i, i, x};
            if (c != ' ' || s[i - 1] == ' ') {
                line.End = gapStart > from ? gapStart : i;
                line.Width = gapStart > from ? widthBeforeGap : x;
            }
            line.Next = line.End;
            while (line.Next < s.size() && s[line.Next] == ' ') {
                ++line.Next;
            }
            line.Next = SkipLineBreak(s, line.Next);
            return line;
        }
        if (c == ' ' && i > from && s[i - 1] != ' ') {
            gapStart = i;
            widthBeforeGap = x;
        }
        x += advance;
    }
    return {s.size(), s.size(), x};
}

Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

}  // namespace

int SpacedMetrics::Advance(unsigned char c) const {
    return CellAdvance(face_.GlyphAdvance(c), extra_);
}

int SpacedMetrics::Reach(unsigned char c) const {
    return std::max(CellAdvance(face_.GlyphAdvance(c), 0), Advance(c));
}

int CellAdvance(int glyphAdvance, int extra) {
    return static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{glyphAdvance} + extra, 0, MaxAdvance));
}

int ClampCoordinate(int value) {
    return std::clamp(value, -MaxCoordinate, MaxCoordinate);
}

Rect ClampRect(const Rect& rect) {
    return {ClampCoordinate(rect.Left), ClampCoordinate(rect.Top), ClampCoordinate(rect.Right),
            ClampCoordinate(rect.Bottom)};
}

int HalfToEven(int value) {
    const int floorHalf = value >= 0 ? value / 2 : -((1 - value) / 2);
    if (value % 2 == 0 || floorHalf % 2 == 0) {
        return floorHalf;
    }
    return floorHalf + 1;
}

std::string_view UpToNul(std::string_view text) {
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

TextLayout LayOutText(std::string_view text, const Rect& givenRect, std::uint32_t format,
                      const CharMetrics& fontMetrics, const Rect& visibleArea) {
    const CachedMetrics metrics(fontMetrics);
    const Rect rect = ClampRect(givenRect);
    const bool measureOnly = (format & DT_CALCRECT) != 0;
    const Rect visible = measureOnly                 ? Unbounded
                         : (format & DT_NOCLIP) != 0 ? visibleArea
                                                     : Intersect(visibleArea, rect);
    ShownText shown;
    if ((format & DT_NOPREFIX) != 0) {
        shown.Borrowed = text;
    } else {
        shown = StripPrefixes(text);
    }
    const Horizontal horizontal = (format & DT_CENTER) != 0  ? Horizontal::Centre
                                  : (format & DT_RIGHT) != 0 ? Horizontal::Right
                                                             : Horizontal::Left;
    const int lineHeight = metrics.LineHeight();
    const bool editControl = (format & DT_EDITCONTROL) != 0;
    TextLayout layout;

    if ((format & DT_SINGLELINE) != 0) {
        if ((format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) != 0 &&
            ShortenWithEllipsis(shown, format, rect.Width(), metrics)) {
            layout.Shortened = true;
            layout.ShortenedText = (format & DT_NOPREFIX) != 0
                                       ? std::string(shown.Chars())
                                       : RestorePrefixes(shown.Chars(), shown.Mnemonics);
        }
        int y = rect.Top;
        if (!measureOnly && (format & DT_VCENTER) != 0) {
            y = rect.Top + HalfToEven(rect.Height() - lineHeight);
        } else if (!measureOnly && (format & DT_BOTTOM) != 0) {
            y = rect.Bottom - lineHeight;
        }
        layout.Height = y + lineHeight - rect.Top;
        if (measureOnly) {
            const int width = Measure(shown.Chars(), 0, shown.Chars().size(), metrics);
            layout.Bounds = {rect.Left, rect.Top, rect.Left + width, rect.Top + lineHeight};
        } else if (!(editControl && y + lineHeight > rect.Bottom)) {
            PlaceLine(layout, shown, 0, shown.Chars().size(), y, std::nullopt, horizontal,
                      rect.Left, rect.Right, visible, metrics);
        }
        return layout;
    }

    const bool wrapped = (format & DT_WORDBREAK) != 0;
    const std::string_view s = shown.Chars();
    std::size_t position = 0;
    int y = rect.Top;
    int widest = 0;
    do {
        Line line =
            wrapped ? WrappedLine(s, position, rect.Width(), metrics) : UnwrappedLine(s, position);
        if (measureOnly) {
            widest = std::max(widest,
                              line.Width ? *line.Width : Measure(s, position, line.End, metrics));
        } else if (!(editControl && y + lineHeight > rect.Bottom)) {
            PlaceLine(layout, shown, position, line.End, y, line.Width, horizontal, rect.Left,
                      rect.Right, visible, metrics);
        }
        y = ClampCoordinate(y + lineHeight);
        position = line.Next;
    } while (position < s.size());
    layout.Height = y - rect.Top;
    layout.Bounds = {rect.Left, rect.Top, rect.Left + widest, y};
    return layout;
}

std::vector<TextRun> LayOutPointText(std::string_view text, int givenX, int givenY,
                                     std::uint32_t align, const CharMetrics& fontMetrics,
                                     const Rect& visible) {
    const CachedMetrics metrics(fontMetrics);
    const int x = ClampCoordinate(givenX);
    const int y = ClampCoordinate(givenY);
    const std::uint32_t vertical = align & TA_VERTICAL_MASK;
    const int top = vertical == TA_BASELINE ? y - metrics.Ascent()
                    : vertical == TA_BOTTOM ? y - metrics.LineHeight()
                                            : y;
    const std::uint32_t horizontalBits = align & TA_HORIZONTAL_MASK;
    const Horizontal horizontal = horizontalBits == TA_CENTER  ? Horizontal::Centre
                                  : horizontalBits == TA_RIGHT ? Horizontal::Right
                                                               : Horizontal::Left;
    ShownText shown;
    shown.Borrowed = text;
    TextLayout layout;
    PlaceLine(layout, shown, 0, shown.Chars().size(), top, std::nullopt, horizontal, x, x, visible,
              metrics);
    return std::move(layout.Runs);
}

}  // namespace kestrix::platform::gdi
