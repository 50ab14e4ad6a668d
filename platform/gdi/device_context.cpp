// SPDX-License-Identifier: MIT
#include "platform/gdi/device_context.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/text_layout.h"

namespace kestrix::platform::gdi {

// Keeps the fonts and text state shared by all surfaces, lays text out and hands the runs to the
// surface's Paint. Handles count up from 1, so None is never a key in fonts_. The stock font
// cannot be deleted and current_ always names a stored font, which is why the drawing calls look
// it up unchecked. The stock face is passed in because a base constructor cannot reach the derived
// MakeFace.
DeviceContext::DeviceContext(std::unique_ptr<const FontFace> stockFace) {
    stockFont_ = static_cast<FontHandle>(++lastHandle_);
    fonts_.emplace(stockFont_, Font{FontRequest{}, std::move(stockFace)});
    current_ = stockFont_;
}

DeviceContext::~DeviceContext() = default;

FontHandle DeviceContext::CreateFont(const FontRequest& request) {
    std::unique_ptr<const FontFace> face = MakeFace(request);
    if (face == nullptr) {
        return FontHandle::None;
    }
    const auto handle = static_cast<FontHandle>(++lastHandle_);
    fonts_.emplace(handle, Font{request, std::move(face)});
    return handle;
}

FontHandle DeviceContext::SelectFont(FontHandle font) {
    // This also absorbs None: when CreateFont fails, ScopedFont selects None here, gets None back,
    // and its destructor then changes nothing.
    if (!fonts_.contains(font)) {
        return FontHandle::None;
    }
    return std::exchange(current_, font);
}

bool DeviceContext::DeleteFont(FontHandle font) {
    // The stock test comes first, so the erase never runs for that font.
    if (font == stockFont_ || fonts_.erase(font) == 0) {
        return false;
    }
    if (font == current_) {
        current_ = stockFont_;
    }
    return true;
}

void DeviceContext::KeepFontCurrent(FontHandle font) {
    if (SelectFont(font) == FontHandle::None) {
        return;
    }
    const FontHandle previous = std::exchange(kept_, font);
    // Keeping the same font twice must not delete it, and the earlier one may already have gone
    // through DeleteFont.
    if (previous != FontHandle::None && previous != font && fonts_.contains(previous)) {
        DeleteFont(previous);
    }
}

const FontFace& DeviceContext::FaceOf(FontHandle font) const {
    return *fonts_.at(font).Face;
}

void DeviceContext::ExtTextOut(int x, int y, std::uint32_t options, const Rect& clip,
                               std::string_view text) {
    const Font& font = fonts_.at(current_);
    const SpacedMetrics metrics(*font.Face, extra_);
    const bool clipped = (options & ETO_CLIPPED) != 0;
    // Turned text can land anywhere, so only upright text is cut to what can be seen.
    Rect visible = Unbounded;
    if (font.Request.Escapement == 0) {
        const Rect surface = Surface();
        // The overlap of surface and clip: with a surface from 0 to 100 and a clip from 20 to 150,
        // layout sees 20 to 100.
        visible = clipped ? Rect{std::max(surface.Left, clip.Left), std::max(surface.Top, clip.Top),
                                 std::min(surface.Right, clip.Right),
                                 std::min(surface.Bottom, clip.Bottom)}
                          : surface;
    }
    const std::vector<TextRun> runs =
        LayOutPointText(UpToNul(text), x, y, align_, metrics, visible);
    // Paint gets the caller's own clip, not the overlap, and x and y as the pivot for turned text.
    Paint({runs, font.Request, *font.Face, metrics,
           clipped ? std::optional<Rect>(clip) : std::nullopt, x, y, mode_, background_,
           textColour_});
}

int DeviceContext::DrawText(std::string_view text, Rect& rect, std::uint32_t format,
                            std::string* modified) {
    const Font& font = fonts_.at(current_);
    const SpacedMetrics metrics(*font.Face, extra_);
    const Rect visible = font.Request.Escapement == 0 ? Surface() : Unbounded;
    TextLayout layout = LayOutText(UpToNul(text), rect, format, metrics, visible);
    if ((format & DT_CALCRECT) != 0) {
        rect = layout.Bounds;
    } else {
        // Clipping is the default here and DT_NOCLIP lifts it, whereas ExtTextOut clips only when
        // asked.
        const bool clipped = (format & DT_NOCLIP) == 0;
        Paint({layout.Runs, font.Request, *font.Face, metrics,
               clipped ? std::optional<Rect>(rect) : std::nullopt, rect.Left, rect.Top, mode_,
               background_, textColour_});
    }
    // If nothing was shortened, the caller's string keeps its old content.
    if (modified != nullptr && (format & DT_MODIFYSTRING) != 0 && layout.Shortened) {
        *modified = std::move(layout.ShortenedText);
    }
    return layout.Height;
}

}  // namespace kestrix::platform::gdi
