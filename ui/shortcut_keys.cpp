// SPDX-License-Identifier: MIT
#include "ui/shortcut_keys.h"

#include <algorithm>
#include <string_view>

#include <QKeyEvent>

namespace kestrix::ui {

char UsLetterAtKeycode(quint32 keycode) {
    // The three rows of letters, each a run of consecutive keycodes: evdev's key codes, which
    // follow the keyboard's scan codes, plus xkb's offset of 8.
    struct Row {
        quint32 First;
        std::string_view Letters;
    };
    constexpr Row Rows[] = {{24, "qwertyuiop"}, {38, "asdfghjkl"}, {52, "zxcvbnm"}};
    for (const Row& row : Rows) {
        if (keycode >= row.First && keycode - row.First < row.Letters.size()) {
            return row.Letters[keycode - row.First];
        }
    }
    return 0;
}

const ShortcutKey* ShortcutByPlace(const QKeyEvent& event) {
    // The modifiers a person holds; which group of the layout is on is no part of the shortcut.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (!modifiers.testFlag(Qt::ControlModifier) ||
        (modifiers & ~(Qt::ControlModifier | Qt::ShiftModifier)) != Qt::NoModifier) {
        return nullptr;
    }
    // A key that types a character, but not a Latin letter. Under a layout with Latin letters
    // the letter decides, wherever the layout puts it: the toolkit has matched it already.
    const int key = event.key();
    const bool character = key > 0 && key < Qt::Key_Escape;
    if (!character || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
        return nullptr;
    }
    const char letter = UsLetterAtKeycode(event.nativeScanCode());
    if (letter == 0) {
        return nullptr;
    }
    const QKeyCombination keys(modifiers, static_cast<Qt::Key>(Qt::Key_A + (letter - 'a')));
    const auto found = std::ranges::find(ShortcutKeys, keys, &ShortcutKey::Keys);
    return found != ShortcutKeys.end() ? &*found : nullptr;
}

}  // namespace kestrix::ui
