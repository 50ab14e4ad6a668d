// SPDX-License-Identifier: MIT
#include "tests/support/recording_device_context.h"

#include <algorithm>
#include <iterator>

namespace kestrix::platform::gdi {

namespace {
// Logs what is asked of a device context while the base class does the real work. The public
// overrides enter their call in Calls and then pass it on, so the font, colour and mode that
// DrawingCall reads back from the base are those set by earlier calls. During a drawing call the
// laid-out runs arrive in Paint, which adds them to the newest entry. live_ follows successful
// creations and deletions, and facesAlive counts the fixed-width faces of all contexts together.
int facesAlive = 0;

class CellFaceOfEightBySixteen final : public FontFace {
public:
    CellFaceOfEightBySixteen() { ++facesAlive; }
    ~CellFaceOfEightBySixteen() override { --facesAlive; }
    // A copy would lower the count when destroyed without ever having raised it.
    CellFaceOfEightBySixteen(const CellFaceOfEightBySixteen&) = delete;
    CellFaceOfEightBySixteen& operator=(const CellFaceOfEightBySixteen&) = delete;

    int GlyphAdvance(unsigned char) const override { return RecordingDeviceContext::CellWidth; }
    int LineHeight() const override { return RecordingDeviceContext::LineHeight; }
    int Ascent() const override { return RecordingDeviceContext::Ascent; }
};
}  // namespace

// The request is ignored, so all these fonts measure alike: three characters are 3 × 8 = 24 wide
// without extra spacing.
std::unique_ptr<const FontFace> RecordingDeviceContext::CellFace(const FontRequest&) {
    return std::make_unique<CellFaceOfEightBySixteen>();
}

// Faces of another class, which a different FaceMaker may return, are not counted.
int RecordingDeviceContext::FacesAlive() {
    return facesAlive;
}

// The base is built before faces_ exists, so its first face comes straight from the parameter,
// which is moved only afterwards. That face is neither logged nor listed in live_, and
// FailFontCreation does not affect it.
RecordingDeviceContext::RecordingDeviceContext(std::vector<RecordedCall>& log, FaceMaker faces,
                                               Rect surface)
    : DeviceContext(faces(FontRequest{})),
      Calls(log),
      faces_(std::move(faces)),
      surface_(surface) {}

RecordingDeviceContext::~RecordingDeviceContext() = default;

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
    return live_;
}

std::unique_ptr<const FontFace> RecordingDeviceContext::MakeFace(const FontRequest& request) {
    return FailFontCreation ? nullptr : faces_(request);
}

// The reference holds only until the next entry is added, since growing the vector may move them
// all.
RecordedCall& RecordingDeviceContext::Record(Call what) {
    RecordedCall& call = Calls.emplace_back();
    call.What = what;
    return call;
}

// A drawing call with the state it draws in; its runs arrive while it paints.
RecordedCall& RecordingDeviceContext::DrawingCall(Call what) {
    RecordedCall& call = Record(what);
    call.Handle = CurrentFont();
    call.Colour = GetTextColor();
    call.Mode = GetBkMode();
    return call;
}

FontHandle RecordingDeviceContext::CreateFont(const FontRequest& request) {
    // An index stays good even if the base logs more calls while it works, where a reference might
    // not. The entry is made first, so a failed creation is logged too, with the handle None.
    const std::size_t index = Calls.size();
    Record(Call::CreateFont).Font = request;
    const FontHandle font = DeviceContext::CreateFont(request);
    if (font != FontHandle::None) {
        live_.push_back(font);
    }
    Calls[index].Handle = font;
    return font;
}

FontHandle RecordingDeviceContext::SelectFont(FontHandle font) {
    Record(Call::SelectFont).Handle = font;
    return DeviceContext::SelectFont(font);
}

bool RecordingDeviceContext::DeleteFont(FontHandle font) {
    Record(Call::DeleteFont).Handle = font;
    const bool deleted = DeviceContext::DeleteFont(font);
    // A refused deletion is still in the log but leaves the font in live_.
    if (deleted) {
        std::erase(live_, font);
    }
    return deleted;
}

void RecordingDeviceContext::SetBkMode(BackgroundMode mode) {
    Record(Call::SetBkMode).Mode = mode;
    DeviceContext::SetBkMode(mode);
}

void RecordingDeviceContext::SetBkColor(ColorRef colour) {
    Record(Call::SetBkColor).Colour = colour;
    DeviceContext::SetBkColor(colour);
}

void RecordingDeviceContext::SetTextColor(ColorRef colour) {
    Record(Call::SetTextColor).Colour = colour;
    DeviceContext::SetTextColor(colour);
}

void RecordingDeviceContext::SetTextCharacterExtra(int extra) {
    Record(Call::SetTextCharacterExtra).Value = extra;
    DeviceContext::SetTextCharacterExtra(extra);
}

void RecordingDeviceContext::SetTextAlign(std::uint32_t align) {
    Record(Call::SetTextAlign).Flags = align;
    DeviceContext::SetTextAlign(align);
}

void RecordingDeviceContext::ExtTextOut(int x, int y, std::uint32_t options, const Rect& clip,
                                        std::string_view text) {
    RecordedCall& call = DrawingCall(Call::ExtTextOut);
    call.X = x;
    call.Y = y;
    call.Flags = options;
    call.Box = clip;
    call.Text = text;
    call.Value = GetTextCharacterExtra();
    DeviceContext::ExtTextOut(x, y, options, clip, text);
}

int RecordingDeviceContext::DrawText(std::string_view text, Rect& rect, std::uint32_t format,
                                     std::string* modified) {
    const std::size_t index = Calls.size();
    RecordedCall& call = DrawingCall(Call::DrawText);
    call.Text = text;
    // Copied before the base runs, because the base may change rect.
    call.Box = rect;
    call.Flags = format;
    const int height = DeviceContext::DrawText(text, rect, format, modified);
    Calls[index].Value = height;
    return height;
}

void RecordingDeviceContext::Paint(const TextPaint& paint) {
    // Relies on the drawing call being the newest entry: a call logged between DrawingCall and
    // this point would receive the runs instead. A drawing call that never gets here keeps its
    // Runs empty.
    Calls.back().Runs = paint.Runs;
}

}  // namespace kestrix::platform::gdi
