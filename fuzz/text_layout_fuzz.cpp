// SPDX-License-Identifier: MIT
// Lays out arbitrary text in arbitrary rectangles with arbitrary flags: through DrawStyledText on
// the recording context, through the context's DrawText with any format, and through the layout
// functions with character widths that vary from character to character. Nothing may overflow,
// read outside the text or take time out of proportion to what can be seen.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "platform/gdi/text_layout.h"
#include "render/draw_styled_text.h"
#include "tests/support/recording_device_context.h"

namespace {

namespace gdi = kestrix::platform::gdi;
using kestrix::fuzz::FuzzInput;

// The graded effects draw one pass per step of their depth; beyond this the passes only repeat.
constexpr std::int32_t DepthLimit = 64;
constexpr std::size_t TextLimit = 4096;

gdi::Rect AnyRect(FuzzInput& in) {
    const int left = in.Int();
    const int top = in.Int();
    const int right = in.Int();
    const int bottom = in.Int();
    return {left, top, right, bottom};
}

void StyledText(FuzzInput& in) {
    gdi::RecordingDeviceContext dc;
    if ((in.Byte() & 1) != 0) {
        dc.SetTextCharacterExtra(in.Int());
    }
    const std::int32_t effect = in.Int();
    std::int32_t depth = in.Int();
    if (depth > DepthLimit) {
        depth %= DepthLimit + 1;
    }
    const std::int32_t x = in.Int();
    const std::int32_t y = in.Int();
    const gdi::Rect box = AnyRect(in);
    std::int32_t colours[6];
    for (std::int32_t& colour : colours) {
        colour = in.Int();
    }
    const std::int32_t align = in.Int();
    const std::int32_t charExtra = in.Int();
    const std::int32_t style = in.Int();
    const std::int32_t fontWidth = in.Int();
    const std::int32_t fontHeight = in.Int();
    const auto angle = static_cast<float>(in.Int()) / 16.0F;
    const std::int32_t weight = in.Int();
    const std::string_view face = in.ShortText(40);
    const std::string_view text = in.Rest();
    const kestrix::render::StyledText call{
        .Effect = effect,
        .Depth = depth,
        .X = x,
        .Y = y,
        .Left = box.Left,
        .Top = box.Top,
        .Right = box.Right,
        .Bottom = box.Bottom,
        .Red = colours[0],
        .Green = colours[1],
        .Blue = colours[2],
        .ShadowRed = colours[3],
        .ShadowGreen = colours[4],
        .ShadowBlue = colours[5],
        .Align = align,
        .CharExtra = charExtra,
        .Style = style,
        .FontWidth = fontWidth,
        .FontHeight = fontHeight,
        .Angle = angle,
        .Weight = weight,
        .FaceName = face,
    };
    // The same context twice, so that the second call replaces the font the first one made.
    for (int pass = 0; pass < 2; ++pass) {
        kestrix::render::DrawStyledText(dc, text, call);
    }
}

void ContextDrawText(FuzzInput& in) {
    gdi::RecordingDeviceContext dc;
    dc.SetTextCharacterExtra(in.Int());
    gdi::Rect box = AnyRect(in);
    const auto format = static_cast<std::uint32_t>(in.Int());
    const std::string text(in.Rest());
    std::string shortened;
    dc.DrawText(text, box, format, &shortened);
    if (!shortened.empty()) {
        gdi::Rect again = box;
        dc.DrawText(shortened, again, format, &shortened);
    }
}

// Widths from a small table the input fills, so that neighbouring characters differ; each one
// within 0 to MaxAdvance, as every context's advance is.
class TableMetrics final : public gdi::CharMetrics {
public:
    explicit TableMetrics(FuzzInput& in) {
        for (int& width : widths_) {
            width = gdi::CellAdvance(in.Int(), 0);
        }
        // A font's lines are at least one unit high, its ascent within its line.
        lineHeight_ = 1 + gdi::CellAdvance(in.Int(), 0) % gdi::MaxAdvance;
        ascent_ = gdi::CellAdvance(in.Int(), 0) % (lineHeight_ + 1);
    }
    int Advance(unsigned char c) const override { return widths_[c % 8]; }
    int LineHeight() const override { return lineHeight_; }
    int Ascent() const override { return ascent_; }

private:
    int widths_[8] = {};
    int lineHeight_ = 0;
    int ascent_ = 0;
};

void Layout(FuzzInput& in) {
    const TableMetrics metrics(in);
    const gdi::Rect box = AnyRect(in);
    const gdi::Rect visible = AnyRect(in);
    const auto format = static_cast<std::uint32_t>(in.Int());
    const auto align = static_cast<std::uint32_t>(in.Int());
    const std::string_view text = gdi::UpToNul(in.Rest());
    gdi::LayOutText(text, box, format, metrics, visible);
    gdi::LayOutPointText(text, box.Left, box.Top, align, metrics, visible);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > TextLimit) {
        return 0;
    }
    FuzzInput in(data, size);
    switch (in.Byte() % 3) {
        case 0:
            StyledText(in);
            break;
        case 1:
            ContextDrawText(in);
            break;
        default:
            Layout(in);
            break;
    }
    return 0;
}
