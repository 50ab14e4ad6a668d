// SPDX-License-Identifier: MIT
#include "ui/key_description.h"

#include <string_view>

#include "core/ascii_case.h"
#include "core/command_for_key.h"
#include "desktop/latin1.h"
#include "ui/shortcut_keys.h"

namespace kestrix::ui {

namespace {

QString KeyName(char character) {
    switch (character) {
        case '\r':
            return QStringLiteral("Enter");
        case '\x1b':
            return QStringLiteral("Esc");
        case ',':
            // Named, since the list of keys is itself written with commas.
            return QStringLiteral("Comma");
        default:
            return desktop::FromLatin1(std::string_view(&character, 1));
    }
}

}  // namespace

QStringList KeysFor(core::KeypadInput input, char decimalSeparator) {
    QStringList keys;
    // Every character the calculator reads is asked of the one map that types them, so that a
    // description can never name a key that does something else. Printable characters come
    // first, then Enter and Esc.
    auto add = [&](int code) {
        const char character = static_cast<char>(code);
        // Capital letters type what their lower case does: each letter is named once.
        if (core::AsciiLower(character) != character ||
            core::CommandForKey(character, false, decimalSeparator) != input) {
            return;
        }
        const bool letter = character >= 'a' && character <= 'z';
        keys.append(KeyName(letter ? static_cast<char>(character - 'a' + 'A') : character));
    };
    for (int code = ' '; code < 256; ++code) {
        add(code);
    }
    for (int code = 1; code < ' '; ++code) {
        add(code);
    }
    if (input.Command == core::KeypadCommand::Point) {
        keys.append(desktop::FromLatin1(KeypadDecimalName));
    }
    for (const ShortcutKey& shortcut : ShortcutKeys) {
        if (shortcut.Command == input.Command) {
            keys.append(desktop::FromLatin1(shortcut.Name));
        }
    }
    return keys;
}

QString KeyDescription(const QStringList& keys) {
    if (keys.isEmpty()) {
        return {};
    }
    if (keys.size() == 1) {
        return QStringLiteral("Key ") + keys.front();
    }
    return QStringLiteral("Keys ") + keys.first(keys.size() - 1).join(QStringLiteral(", ")) +
           QStringLiteral(" or ") + keys.back();
}

}  // namespace kestrix::ui
