// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace kestrix::core {

// What one request for the clipboard's text found. A paste asks once, so the answer has to tell
// an empty clipboard from one that could not be read.
struct ClipboardText {
    enum class Status {
        Text,        // Text holds the clipboard's text, up to its first NUL
        NoText,      // the clipboard holds nothing, or nothing that is text
        CannotOpen,  // the clipboard did not answer, or its text did not arrive whole
    };
    Status Result = Status::NoText;
    std::string Text;
};

// The desktop clipboard's plain text, as the core sees it: single-byte text.
class TextClipboard {
public:
    virtual ~TextClipboard() = default;

    virtual ClipboardText GetText() = 0;
    // Replaces the clipboard's content by exactly this text; false when it cannot be opened.
    virtual bool SetText(std::string_view text) = 0;
};

}  // namespace kestrix::core
