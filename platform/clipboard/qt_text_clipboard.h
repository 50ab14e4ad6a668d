// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include <QString>

#include "core/text_clipboard.h"

namespace kestrix::platform {

// The calculator's single-byte text and the clipboard's Unicode meet as Latin-1: a character
// beyond it (a whole surrogate pair counting as one) becomes "?", and the text ends at its first
// NUL. Linear in the text's length, whatever it holds.
std::string ToSingleByteText(const QString& text);
QString FromSingleByteText(std::string_view text);

// The core's clipboard on the desktop clipboard's plain text. A paste asks the clipboard once.
class QtTextClipboard final : public core::TextClipboard {
public:
    core::ClipboardText GetText() override;
    bool SetText(std::string_view text) override;
};

}  // namespace kestrix::platform
