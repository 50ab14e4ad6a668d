// SPDX-License-Identifier: MIT
#include "platform/gdi/recording_device_context.h"

#include <algorithm>

#include "platform/gdi/text_layout.h"

namespace kestrix::platform::gdi {

namespace {
// Keeps a drawing context's state and a table of live fonts in memory, and logs calls instead of
// painting. Each call appends an entry through Record and then updates or reads the state; the two
// drawing calls also copy the current font, text colour and mode into theirs. DrawText still runs
// the shared layout, fed by the fixed-cell metrics here, so its results follow from the text and
// the extra spacing alone.
class CellMetrics final : public CharMetrics {
public:
    explicit CellMetrics(int extra) : extra_(extra) {}
    // Saturates as the screen's advance does, so that any extra spacing a caller sets lays out
    // the same way on both contexts.
    int Advance(unsigned char) const override {
        // With 8-pixel cells, an extra of -3 gives 5, and -10 gives 0 rather than -2.
        return CellAdvance(RecordingDeviceContext::CellWidth, extra_);
    }
    int LineHeight() const override { return RecordingDeviceContext::LineHeight; }
    int Ascent() const override { return RecordingDeviceContext::Ascent; }

private:
    int extra_;
};
}  // namespace

void RecordingDeviceContext::Start() {
    // Handles count up from 1 and are not reused, so the stock font is 1 and the first created
    // font 2.
    stockFont_ = static_cast<FontHandle>(++lastHandle_);
    fonts_.emplace(stockFont_, FontRequest{});
    current_ = stockFont_;
}

RecordingDeviceContext::~RecordingDeviceContext() {
    // Must run in this body: once the base destructor starts, the font table and own log are gone
    // and virtual calls no longer reach this class.
    NotifyRelease();
}

std::vector<RecordedCall> RecordingDeviceContext::CallsOf(Call what) const {
    std::vector<RecordedCall> calls;
    std::ranges::copy_if(Calls, std::back_inserter(calls),
                         [what](const RecordedCall& call) { return call.What == what; });
    return calls;
}

std::vector<RecordedCall> RecordingDeviceContext::Passes() const {
    std::vector<RecordedCall> calls;
    std::ranges::copy_if(Calls, std::back_inserter(calls), [](const RecordedCall& call) {
        return call.What == Call::DrawText || call.What == Call::ExtTextOut;
    });
    return calls;
}

std::vector<FontHandle> RecordingDeviceContext::LiveFonts() const {
    std::vector<FontHandle> live;
    for (const auto& [handle, request] : fonts_) {
        if (handle != stockFont_) {
            live.push_back(handle);
        }
    }
    return live;
}

// The reference lasts only until the next Record, which may reallocate the log, so callers fill
// the entry first.
RecordedCall& RecordingDeviceContext::Record(Call what) {
    RecordedCall& call = Calls.emplace_back();
    call.What = what;
    return call;
}

FontHandle RecordingDeviceContext::CreateFont(const FontRequest& request) {
    RecordedCall& call = Record(Call::CreateFont);
    call.Font = request;
    // A failed request is still logged, with its handle left at None, and uses up no handle
    // number.
    if (!FailFontCreation) {
        call.Handle = static_cast<FontHandle>(++lastHandle_);
        fonts_.emplace(call.Handle, request);
    }
    return call.Handle;
}

FontHandle RecordingDeviceContext::SelectFont(FontHandle font) {
    Record(Call::SelectFont).Handle = font;
    // An unknown handle is logged but leaves the current font selected.
    if (!fonts_.contains(font)) {
        return FontHandle::None;
    }
    return std::exchange(current_, font);
}

bool RecordingDeviceContext::DeleteFont(FontHandle font) {
    Record(Call::DeleteFont).Handle = font;
    // The stock font is tested first, so erase never reaches it.
    if (font == stockFont_ || fonts_.erase(font) == 0) {
        return false;
    }
    if (font == current_) {
        // Keeps current_ naming a font that is still in the table.
        current_ = stockFont_;
    }
    return true;
}

void RecordingDeviceContext::SetBkMode(BackgroundMode mode) {
    Record(Call::SetBkMode).Mode = mode;
    mode_ = mode;
}

void RecordingDeviceContext::SetBkColor(ColorRef colour) {
    Record(Call::SetBkColor).Colour = colour;
    background_ = colour;
}

void RecordingDeviceContext::SetTextColor(ColorRef colour) {
    Record(Call::SetTextColor).Colour = colour;
    textColour_ = colour;
}

void RecordingDeviceContext::SetTextCharacterExtra(int extra) {
    Record(Call::SetTextCharacterExtra).Value = extra;
    extra_ = extra;
}

void RecordingDeviceContext::SetTextAlign(std::uint32_t align) {
    Record(Call::SetTextAlign).Flags = align;
    align_ = align;
}

void RecordingDeviceContext::ExtTextOut(int x, int y, std::uint32_t options, const Rect& clip,
                                        std::string_view text) {
    RecordedCall& call = Record(Call::ExtTextOut);
    call.X = x;
    call.Y = y;
    call.Flags = options;
    call.Box = clip;
    call.Text = text;
    call.Handle = current_;
    call.Colour = textColour_;
    call.Mode = mode_;
    call.Value = extra_;
}

int RecordingDeviceContext::DrawText(std::string_view text, Rect& rect, std::uint32_t format,
                                     std::string* modified) {
    RecordedCall& call = Record(Call::DrawText);
    call.Text = text;
    // Copied before DT_CALCRECT can overwrite rect.
    call.Box = rect;
    call.Flags = format;
    call.Handle = current_;
    call.Colour = textColour_;
    call.Mode = mode_;
    TextLayout layout = LayOutText(UpToNul(text), rect, format, CellMetrics(extra_), Unbounded);
    if ((format & DT_CALCRECT) != 0) {
        rect = layout.Bounds;
    }
    // For "ABCDEFG" in a 40-pixel single line with DT_END_ELLIPSIS, "..." takes 24, leaving room
    // for "AB..."; a text that fits leaves the caller's string untouched.
    if (modified != nullptr && (format & DT_MODIFYSTRING) != 0 && layout.Shortened) {
        *modified = std::move(layout.ShortenedText);
    }
    call.Value = layout.Height;
    return layout.Height;
}

}  // namespace kestrix::platform::gdi
