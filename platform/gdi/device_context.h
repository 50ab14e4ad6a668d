// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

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

// The drawing surface the text routines work on, with the state they leave on it between calls:
// current font, colours, background mode, extra character spacing and text alignment.
// A context starts with the window system's font current, black text on a white background,
// opaque background mode, no extra spacing and left/top alignment.
class DeviceContext {
public:
    virtual ~DeviceContext() = default;
    DeviceContext() = default;
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // FontHandle::None when the font cannot be made.
    virtual FontHandle CreateFont(const FontRequest& request) = 0;
    // Makes the font current and returns the one it displaces; None (and no change) for a font
    // this context does not know.
    virtual FontHandle SelectFont(FontHandle font) = 0;
    // False for an unknown font and for the window system's own font, which stays. Deleting the
    // current font makes the window system's font current again.
    virtual bool DeleteFont(FontHandle font) = 0;
    virtual FontHandle CurrentFont() const = 0;

    virtual void SetBkMode(BackgroundMode mode) = 0;
    virtual BackgroundMode GetBkMode() const = 0;
    virtual void SetBkColor(ColorRef colour) = 0;
    virtual ColorRef GetBkColor() const = 0;
    virtual void SetTextColor(ColorRef colour) = 0;
    virtual ColorRef GetTextColor() const = 0;
    virtual void SetTextCharacterExtra(int extra) = 0;
    virtual int GetTextCharacterExtra() const = 0;
    virtual void SetTextAlign(std::uint32_t align) = 0;
    virtual std::uint32_t GetTextAlign() const = 0;

    // Draws the text up to its first NUL with its reference point (see the alignment) at (x, y);
    // with ETO_CLIPPED nothing falls outside `clip`.
    virtual void ExtTextOut(int x, int y, std::uint32_t options, const Rect& clip,
                            std::string_view text) = 0;
    // Lays the text (up to its first NUL) out in `rect` by the DT_ flags and draws it, or with
    // DT_CALCRECT only measures it and stores the text's box in `rect`. With DT_MODIFYSTRING, when
    // an ellipsis shortened the text, `modified` receives the shortened text that was drawn.
    // Returns the height of the text, or with DT_VCENTER or DT_BOTTOM the distance from the
    // rectangle's top to the text's bottom; lines wholly below what can be seen are not laid out
    // and not counted.
    virtual int DrawText(std::string_view text, Rect& rect, std::uint32_t format,
                         std::string* modified = nullptr) = 0;

    // Called while the context is being released, before its fonts go, so that whoever made a
    // font current on it can let go of that font.
    class ReleaseObserver {
    public:
        virtual void ContextReleased(DeviceContext& context) = 0;

    protected:
        ~ReleaseObserver() = default;
    };
    void SetReleaseObserver(ReleaseObserver* observer) { releaseObserver_ = observer; }

protected:
    // Every concrete context calls this first thing in its destructor, while it still works.
    void NotifyRelease() {
        if (releaseObserver_ != nullptr) {
            std::exchange(releaseObserver_, nullptr)->ContextReleased(*this);
        }
    }

private:
    ReleaseObserver* releaseObserver_ = nullptr;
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
