// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

#include "platform/gdi/device_context.h"

namespace kestrix::platform {

// A read-only text of several lines, wrapped at its right edge, with a vertical scroll bar. The
// keyboard moves and selects in it and scrolls it; it keeps the Enter key for itself, so Enter
// pressed in it never reaches the window's default button. Its tooltip has the design's light
// colours, whatever the desktop gives the toolkit's tooltips.
class TMemo final : public QPlainTextEdit {
public:
    TMemo(QWidget* parent, gdi::FontRequest font);

    const gdi::FontRequest& Font() const { return font_; }

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    gdi::FontRequest font_;
};

}  // namespace kestrix::platform
