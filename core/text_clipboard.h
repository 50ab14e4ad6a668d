// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrix::core {

// The desktop clipboard's plain text, as the core sees it: single-byte text.
class TextClipboard {
public:
    virtual ~TextClipboard() = default;

    // Whether the clipboard offers text; does not open the clipboard.
    virtual bool HasText() const = 0;
    // The text up to its first NUL; nullopt when the clipboard cannot be opened.
    virtual std::optional<std::string> GetText() = 0;
    // Replaces the clipboard's content by exactly this text; false when it cannot be opened.
    virtual bool SetText(std::string_view text) = 0;
};

}  // namespace kestrix::core
