// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <QPushButton>

#include "platform/gdi/device_context.h"

namespace kestrix::platform {

// A push button with a single-byte caption in its own font. Enter presses it while it has the
// focus; the window presses its default button on Enter when the focus is on no button.
class TButton final : public QPushButton {
public:
    TButton(QWidget* parent, std::string caption, gdi::FontRequest font);

    const std::string& Caption() const { return caption_; }
    const gdi::FontRequest& Font() const { return font_; }

private:
    std::string caption_;
    gdi::FontRequest font_;
};

}  // namespace kestrix::platform
