// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <QAbstractButton>

#include "platform/controls/system_colors.h"
#include "platform/gdi/device_context.h"

namespace kestrix::platform {

// The font a speed button writes its caption in: a face asked for by name, a character height
// in pixels, regular or bold, and a colour.
struct TButtonFont {
    std::string Face = "Arial";
    int Height = 13;
    bool Bold = false;
    TColor Color = SystemColor::clBtnText;
};

// A raised push button drawn by itself. It clicks when the left button is released over it,
// never takes the keyboard focus (the window keeps every key) and shows its caption with the
// letter after "&" underlined: that letter is its accelerator, which the window handles.
class TSpeedButton final : public QAbstractButton {
public:
    explicit TSpeedButton(QWidget* parent);

    // The caption in single-byte text, with "&" before the accelerator and "&&" for an "&".
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    const TButtonFont& Font() const { return font_; }
    void SetFont(TButtonFont font);
    TColor FontColor() const { return font_.Color; }
    void SetFontColor(TColor colour);

    // What the caption's font is asked for with.
    gdi::FontRequest FontRequest() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string caption_;
    TButtonFont font_;
};

}  // namespace kestrix::platform
