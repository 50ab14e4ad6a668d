// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"

namespace kestrix::platform::gdi {

enum class Call {
    CreateFont,
    SelectFont,
    DeleteFont,
    SetBkMode,
    SetBkColor,
    SetTextColor,
    SetTextCharacterExtra,
    SetTextAlign,
    ExtTextOut,
    DrawText,
};

// One call on a recording context, with what it was given and, for the two drawing calls, the
// state it drew with.
struct RecordedCall {
    Call What = Call::DrawText;
    // CreateFont's request.
    FontRequest Font;
    // CreateFont's result, the font given to SelectFont or DeleteFont, the font a drawing call
    // used.
    FontHandle Handle = FontHandle::None;
    std::string Text;
    // DrawText's rectangle as given, ExtTextOut's clipping rectangle.
    Rect Box;
    int X = 0;
    int Y = 0;
    // DrawText's format, ExtTextOut's options, SetTextAlign's value.
    std::uint32_t Flags = 0;
    // SetTextCharacterExtra's value; DrawText's result; the extra spacing ExtTextOut drew with.
    int Value = 0;
    // SetTextColor's or SetBkColor's colour; the text colour a drawing call drew in.
    ColorRef Colour = 0;
    // SetBkMode's mode; the mode a drawing call drew in.
    BackgroundMode Mode = BackgroundMode::Opaque;
};

// A device context that draws nothing and logs every call. It lays text out like any context,
// with a font whose every character is CellWidth wide (plus the extra spacing) and whose lines
// are LineHeight high, so DrawText's results, measured boxes and shortened texts are real.
class RecordingDeviceContext final : public DeviceContext {
public:
    static constexpr int CellWidth = 8;
    static constexpr int LineHeight = 16;
    static constexpr int Ascent = 12;

    RecordingDeviceContext() : Calls(ownLog_) { Start(); }
    // Logs into `log`, which outlives the context, so that what happens on release can be seen.
    explicit RecordingDeviceContext(std::vector<RecordedCall>& log) : Calls(log) { Start(); }
    ~RecordingDeviceContext() override;

private:
    std::vector<RecordedCall> ownLog_;

public:
    std::vector<RecordedCall>& Calls;
    // Makes CreateFont fail, as when the font system cannot give a font.
    bool FailFontCreation = false;

    // The calls of one kind, in order.
    std::vector<RecordedCall> CallsOf(Call what) const;
    // The drawing calls (DrawText and ExtTextOut), in order.
    std::vector<RecordedCall> Passes() const;
    // Fonts made on this context and not deleted, the window system's own font excepted.
    std::vector<FontHandle> LiveFonts() const;
    FontHandle StockFont() const { return stockFont_; }

    FontHandle CreateFont(const FontRequest& request) override;
    FontHandle SelectFont(FontHandle font) override;
    bool DeleteFont(FontHandle font) override;
    FontHandle CurrentFont() const override { return current_; }

    void SetBkMode(BackgroundMode mode) override;
    BackgroundMode GetBkMode() const override { return mode_; }
    void SetBkColor(ColorRef colour) override;
    ColorRef GetBkColor() const override { return background_; }
    void SetTextColor(ColorRef colour) override;
    ColorRef GetTextColor() const override { return textColour_; }
    void SetTextCharacterExtra(int extra) override;
    int GetTextCharacterExtra() const override { return extra_; }
    void SetTextAlign(std::uint32_t align) override;
    std::uint32_t GetTextAlign() const override { return align_; }

    void ExtTextOut(int x, int y, std::uint32_t options, const Rect& clip,
                    std::string_view text) override;
    int DrawText(std::string_view text, Rect& rect, std::uint32_t format,
                 std::string* modified = nullptr) override;

private:
    void Start();
    RecordedCall& Record(Call what);

    std::map<FontHandle, FontRequest> fonts_;
    std::uint64_t lastHandle_ = 0;
    FontHandle stockFont_ = FontHandle::None;
    FontHandle current_ = FontHandle::None;
    BackgroundMode mode_ = BackgroundMode::Opaque;
    ColorRef background_ = Rgb(255, 255, 255);
    ColorRef textColour_ = Rgb(0, 0, 0);
    int extra_ = 0;
    std::uint32_t align_ = TA_LEFT | TA_TOP;
};

}  // namespace kestrix::platform::gdi
