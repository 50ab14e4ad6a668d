// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include <QFont>

#include "platform/gdi/device_context.h"

class QImage;
class QPainter;

namespace kestrix::platform::gdi {

// A device context that draws with QPainter, on a widget during its paintEvent or on an image.
//
// Sizes are in the painter's logical pixels. A font asked for with height 0 gets characters
// DefaultCharacterHeight pixels high: the calculator's display asks for heavy "Courier New" that
// way, and at 18 pixels its stand-in has 11-pixel cells and 20-pixel lines, so a line drawn from
// y = 15 ends at 35, inside the display frame (whose bottom edge is at y = 39) and inside the
// rolled-up window's text area (bottom 36), and 24 cells (264 pixels) and even the 25 of a full
// entry (275) fit the 276 pixels between x = 6 and x = 282 of the design width.
class QtDeviceContext final : public DeviceContext {
public:
    static constexpr int DefaultCharacterHeight = 18;

    // Draws through a painter that the caller has begun; the painter's own state (pen, font,
    // clipping, transform) is as before after every call.
    explicit QtDeviceContext(QPainter& painter);
    // Draws on an image, through a painter of its own for the context's lifetime.
    explicit QtDeviceContext(QImage& image);
    ~QtDeviceContext() override;

    FontHandle CreateFont(const FontRequest& request) override;
    FontHandle SelectFont(FontHandle font) override;
    bool DeleteFont(FontHandle font) override;
    FontHandle CurrentFont() const override { return current_; }

    void SetBkMode(BackgroundMode mode) override { mode_ = mode; }
    BackgroundMode GetBkMode() const override { return mode_; }
    void SetBkColor(ColorRef colour) override { background_ = colour; }
    ColorRef GetBkColor() const override { return background_; }
    void SetTextColor(ColorRef colour) override { textColour_ = colour; }
    ColorRef GetTextColor() const override { return textColour_; }
    void SetTextCharacterExtra(int extra) override { extra_ = extra; }
    int GetTextCharacterExtra() const override { return extra_; }
    void SetTextAlign(std::uint32_t align) override { align_ = align; }
    std::uint32_t GetTextAlign() const override { return align_; }

    void ExtTextOut(int x, int y, std::uint32_t options, const Rect& clip,
                    std::string_view text) override;
    int DrawText(std::string_view text, Rect& rect, std::uint32_t format,
                 std::string* modified = nullptr) override;

    // The Qt font behind a handle (the current font for None); for the windows that lay out
    // their own text with the same fonts, and for tests.
    QFont QtFont(FontHandle font = FontHandle::None) const;

    // The Qt font for a request, faces replaced by their stand-ins where the system lacks them.
    static QFont FontFor(const FontRequest& request);

private:
    struct Font {
        QFont Qt;
        int Escapement = 0;
    };
    const Font& Current() const { return fonts_.at(current_); }
    Rect Surface() const;

    std::unique_ptr<QPainter> ownPainter_;
    QPainter& painter_;
    std::map<FontHandle, Font> fonts_;
    std::uint64_t lastHandle_ = 0;
    FontHandle stockFont_;
    FontHandle current_;
    BackgroundMode mode_ = BackgroundMode::Opaque;
    ColorRef background_ = Rgb(255, 255, 255);
    ColorRef textColour_ = Rgb(0, 0, 0);
    int extra_ = 0;
    std::uint32_t align_ = TA_LEFT | TA_TOP;
};

}  // namespace kestrix::platform::gdi
