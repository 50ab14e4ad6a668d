// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrix::platform::gdi {

// A colour with red in the low byte, green in the next and blue in the third.
using ColorRef = std::uint32_t;

constexpr ColorRef Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return ColorRef{red} | (ColorRef{green} << 8) | (ColorRef{blue} << 16);
}
constexpr std::uint8_t RedOf(ColorRef colour) {
    return static_cast<std::uint8_t>(colour);
}
constexpr std::uint8_t GreenOf(ColorRef colour) {
    return static_cast<std::uint8_t>(colour >> 8);
}
constexpr std::uint8_t BlueOf(ColorRef colour) {
    return static_cast<std::uint8_t>(colour >> 16);
}

struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr Rect Moved(int dx, int dy) const {
        return {Left + dx, Top + dy, Right + dx, Bottom + dy};
    }
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

enum class BackgroundMode { Transparent = 1, Opaque = 2 };

// DrawText format flags.
constexpr std::uint32_t DT_TOP = 0x0;
constexpr std::uint32_t DT_LEFT = 0x0;
constexpr std::uint32_t DT_CENTER = 0x1;
constexpr std::uint32_t DT_RIGHT = 0x2;
constexpr std::uint32_t DT_VCENTER = 0x4;
constexpr std::uint32_t DT_BOTTOM = 0x8;
constexpr std::uint32_t DT_WORDBREAK = 0x10;
constexpr std::uint32_t DT_SINGLELINE = 0x20;
constexpr std::uint32_t DT_NOCLIP = 0x100;
constexpr std::uint32_t DT_CALCRECT = 0x400;
constexpr std::uint32_t DT_NOPREFIX = 0x800;
constexpr std::uint32_t DT_EDITCONTROL = 0x2000;
constexpr std::uint32_t DT_PATH_ELLIPSIS = 0x4000;
constexpr std::uint32_t DT_END_ELLIPSIS = 0x8000;
constexpr std::uint32_t DT_MODIFYSTRING = 0x10000;

// Text alignment: where the point given to ExtTextOut lies on the text.
constexpr std::uint32_t TA_LEFT = 0x0;
constexpr std::uint32_t TA_RIGHT = 0x2;
constexpr std::uint32_t TA_CENTER = 0x6;
constexpr std::uint32_t TA_TOP = 0x0;
constexpr std::uint32_t TA_BOTTOM = 0x8;
constexpr std::uint32_t TA_BASELINE = 0x18;
constexpr std::uint32_t TA_HORIZONTAL_MASK = 0x6;
constexpr std::uint32_t TA_VERTICAL_MASK = 0x18;

// ExtTextOut options.
constexpr std::uint32_t ETO_CLIPPED = 0x4;

// Font request values.
constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;
constexpr int OUT_DEFAULT_PRECIS = 0;
constexpr int CLIP_DEFAULT_PRECIS = 0;
constexpr int DEFAULT_QUALITY = 0;
constexpr int CLEARTYPE_NATURAL_QUALITY = 6;
constexpr int DEFAULT_PITCH = 0;
constexpr int FF_DONTCARE = 0;

// Everything a font is asked for with. Height follows the usual sign convention: positive is the
// cell height, negative the character height, 0 the default size. Escapement and orientation are
// in tenths of a degree, counter-clockwise.
struct FontRequest {
    int Height = 0;
    int Width = 0;
    int Escapement = 0;
    int Orientation = 0;
    int Weight = 0;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int CharSet = DEFAULT_CHARSET;
    int OutPrecision = OUT_DEFAULT_PRECIS;
    int ClipPrecision = CLIP_DEFAULT_PRECIS;
    int Quality = DEFAULT_QUALITY;
    int PitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    std::string Face;

    friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

// A font belonging to one context. Handles are never reused, so a stale one is merely unknown.
enum class FontHandle : std::uint64_t { None = 0 };

// What a surface knows of one of its fonts, in whole device units like the rest of the drawing
// layer: how far each character advances, how high a line is, where the baseline lies.
class FontFace {
public:
    virtual ~FontFace() = default;
    virtual int GlyphAdvance(unsigned char c) const = 0;
    virtual int LineHeight() const = 0;
    virtual int Ascent() const = 0;
};

// Laid-out text ready to paint; see text_layout.h.
struct TextPaint;

// The drawing surface the text routines work on, with the state they leave on it between calls:
// current font, colours, background mode, extra character spacing and text alignment. The state,
// the fonts and the text layout are the same on every surface and live here; a surface only makes
// its fonts' faces, says how much of it can be seen and paints laid-out text.
// A context starts with the window system's font current, black text on a white background,
// opaque background mode, no extra spacing and left/top alignment.
class DeviceContext {
public:
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // FontHandle::None when the font cannot be made.
    virtual FontHandle CreateFont(const FontRequest& request);
    // Makes the font current and returns the one it displaces; None (and no change) for a font
    // this context does not know.
    virtual FontHandle SelectFont(FontHandle font);
    // False for an unknown font and for the window system's own font, which stays. Deleting the
    // current font makes the window system's font current again.
    virtual bool DeleteFont(FontHandle font);
    FontHandle CurrentFont() const { return current_; }
    FontHandle StockFont() const { return stockFont_; }
    // For a drawing routine that leaves its font current for later calls: makes the font
    // current and deletes the one kept this way before, if it is still there. The last font kept
    // goes with the context, like every font made on it. Fonts made current otherwise are never
    // deleted by this.
    void KeepFontCurrent(FontHandle font);

    virtual void SetBkMode(BackgroundMode mode) { mode_ = mode; }
    BackgroundMode GetBkMode() const { return mode_; }
    virtual void SetBkColor(ColorRef colour) { background_ = colour; }
    ColorRef GetBkColor() const { return background_; }
    virtual void SetTextColor(ColorRef colour) { textColour_ = colour; }
    ColorRef GetTextColor() const { return textColour_; }
    virtual void SetTextCharacterExtra(int extra) { extra_ = extra; }
    int GetTextCharacterExtra() const { return extra_; }
    virtual void SetTextAlign(std::uint32_t align) { align_ = align; }
    std::uint32_t GetTextAlign() const { return align_; }

    // Draws the text up to its first NUL with its reference point (see the alignment) at (x, y);
    // with ETO_CLIPPED nothing falls outside `clip`.
    virtual void ExtTextOut(int x, int y, std::uint32_t options, const Rect& clip,
                            std::string_view text);
    // Lays the text (up to its first NUL) out in `rect` by the DT_ flags and draws it, or with
    // DT_CALCRECT only measures it and stores the text's box in `rect`. With DT_MODIFYSTRING, when
    // an ellipsis shortened the text, `modified` receives the shortened text that was drawn.
    // Returns the height of all the text's lines, or with DT_VCENTER or DT_BOTTOM the distance
    // from the rectangle's top to the line's bottom, whatever the clipping and the surface show.
    virtual int DrawText(std::string_view text, Rect& rect, std::uint32_t format,
                         std::string* modified = nullptr);

protected:
    // The window system's font, the one current at the start.
    explicit DeviceContext(std::unique_ptr<const FontFace> stockFace);

    // The face of a font on this surface; null when it cannot be made.
    virtual std::unique_ptr<const FontFace> MakeFace(const FontRequest& request) = 0;
    // The part of the surface that can show anything.
    virtual Rect Surface() const = 0;
    virtual void Paint(const TextPaint& paint) = 0;

    const FontFace& FaceOf(FontHandle font) const;

private:
    struct Font {
        FontRequest Request;
        std::unique_ptr<const FontFace> Face;
    };

    std::map<FontHandle, Font> fonts_;
    std::uint64_t lastHandle_ = 0;
    FontHandle stockFont_ = FontHandle::None;
    FontHandle current_ = FontHandle::None;
    FontHandle kept_ = FontHandle::None;
    BackgroundMode mode_ = BackgroundMode::Opaque;
    ColorRef background_ = Rgb(255, 255, 255);
    ColorRef textColour_ = Rgb(0, 0, 0);
    int extra_ = 0;
    std::uint32_t align_ = TA_LEFT | TA_TOP;
};

// A font made current for one scope: on leaving it, by any way out, the font that was current
// before is current again and this one is deleted.
class ScopedFont {
public:
    ScopedFont(DeviceContext& dc, const FontRequest& request)
        : dc_(dc), font_(dc.CreateFont(request)), previous_(dc.SelectFont(font_)) {}
    ~ScopedFont() {
        dc_.SelectFont(previous_);
        dc_.DeleteFont(font_);
    }
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

private:
    DeviceContext& dc_;
    FontHandle font_;
    FontHandle previous_;
};

}  // namespace kestrix::platform::gdi
