// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/text_layout.h"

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

// A run in test messages: where it starts and what it holds.
inline void PrintTo(const TextRun& run, std::ostream* out) {
    *out << "(" << run.X << ", " << run.Y << ") " << run.Width << " wide \"" << run.Chars << "\"";
}

// One call on a recording context, with what it was given and, for the two drawing calls, the
// state it drew with and what it drew.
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
    // Where a drawing call put its characters: the runs it would paint.
    std::vector<TextRun> Runs;
};

// A device context that paints nothing and logs every call. It lays text out like any context,
// by default with a font whose every character is CellWidth wide (plus the extra spacing) and
// whose lines are LineHeight high, so DrawText's results, measured boxes and shortened texts are
// real; given another maker of faces (the screen's), it lays out exactly as that surface does.
class RecordingDeviceContext final : public DeviceContext {
public:
    static constexpr int CellWidth = 8;
    static constexpr int LineHeight = 16;
    static constexpr int Ascent = 12;

    using FaceMaker = std::function<std::unique_ptr<const FontFace>(const FontRequest&)>;

    RecordingDeviceContext() : RecordingDeviceContext(ownLog_) {}
    // Logs into `log`, which outlives the context, so that what happens on release can be seen.
    explicit RecordingDeviceContext(std::vector<RecordedCall>& log, FaceMaker faces = CellFace,
                                    Rect surface = Unbounded);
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
    // How many faces made by any recording context are still alive.
    static int FacesAlive();

    static std::unique_ptr<const FontFace> CellFace(const FontRequest& request);

    FontHandle CreateFont(const FontRequest& request) override;
    FontHandle SelectFont(FontHandle font) override;
    bool DeleteFont(FontHandle font) override;
    void SetBkMode(BackgroundMode mode) override;
    void SetBkColor(ColorRef colour) override;
    void SetTextColor(ColorRef colour) override;
    void SetTextCharacterExtra(int extra) override;
    void SetTextAlign(std::uint32_t align) override;
    void ExtTextOut(int x, int y, std::uint32_t options, const Rect& clip,
                    std::string_view text) override;
    int DrawText(std::string_view text, Rect& rect, std::uint32_t format,
                 std::string* modified = nullptr) override;

protected:
    std::unique_ptr<const FontFace> MakeFace(const FontRequest& request) override;
    Rect Surface() const override { return surface_; }
    void Paint(const TextPaint& paint) override;

private:
    RecordedCall& Record(Call what);
    RecordedCall& DrawingCall(Call what);

    FaceMaker faces_;
    Rect surface_;
    std::vector<FontHandle> live_;
};

}  // namespace kestrix::platform::gdi
