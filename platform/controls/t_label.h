// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include <QSize>
#include <QWidget>

#include "platform/gdi/device_context.h"

namespace kestrix::platform {

// A caption: single-byte text in its own font, in the window-text colour, on its rectangle
// filled with the window's background colour. It takes no keyboard focus. The label keeps the
// size it is given until it is fitted to its text; a wrapping label breaks its text between words
// at its right edge.
class TLabel : public QWidget {
public:
    TLabel(QWidget* parent, std::string caption, gdi::FontRequest font);

    const std::string& Caption() const { return caption_; }
    const gdi::FontRequest& Font() const { return font_; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap);

    // The box the caption takes in the label's font: one line, or lines broken at the label's
    // width when it wraps.
    QSize TextExtent() const;

    // The edge of a caption that stays put when it is fitted to its text.
    enum class Anchor : std::uint8_t { Left, Right };
    // Sizes a one-line caption to its text's width, keeping its top and the anchored edge where
    // they are, but never past its parent's left or right edge, and to at least its text's
    // height: a face wider or taller than the one the layout was made for then cuts nothing off.
    void FitToText(Anchor anchor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t Format() const;

    std::string caption_;
    gdi::FontRequest font_;
    bool wordWrap_ = false;
};

// A line of text beside other controls: drawn like a caption, and numbered in the window's tab
// order although it never takes the focus itself.
class TStaticText final : public TLabel {
public:
    TStaticText(QWidget* parent, std::string caption, gdi::FontRequest font, int tabOrder)
        : TLabel(parent, std::move(caption), std::move(font)), tabOrder_(tabOrder) {}

    int TabOrder() const { return tabOrder_; }

private:
    int tabOrder_;
};

}  // namespace kestrix::platform
