// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include <QChar>
#include <QString>

namespace kestrix::desktop {

// The program's text is single-byte Latin-1: each byte is the character of the same number.
inline QString FromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// One character as the program's single byte; nothing for a character beyond Latin-1.
inline std::optional<char> Latin1Of(QChar c) {
    if (c.unicode() > 0xFF) {
        return std::nullopt;
    }
    return static_cast<char>(c.unicode());
}

}  // namespace kestrix::desktop
