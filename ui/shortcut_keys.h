// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>

#include <QKeyCombination>
#include <QtGlobal>

#include "core/keypad_command.h"

class QKeyEvent;

namespace kestrix::ui {

// The desktop's universal keys the main window answers besides the keypad's own: copy and paste,
// which do what X and V do, and Ctrl+Q, which closes the window as its close box does. Each in
// either letter case and under any keyboard layout.
struct ShortcutKey {
    QKeyCombination Keys;
    // The keypad command it runs; none for closing the window.
    std::optional<core::KeypadCommand> Command;
    // As a person reads the keys, for the keypad buttons' descriptions.
    const char* Name;
};
inline const std::array<ShortcutKey, 8> ShortcutKeys{{
    {Qt::CTRL | Qt::Key_C, core::KeypadCommand::CopyButton, "Ctrl+C"},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_C, core::KeypadCommand::CopyButton, "Ctrl+Shift+C"},
    {Qt::CTRL | Qt::Key_Insert, core::KeypadCommand::CopyButton, "Ctrl+Insert"},
    {Qt::CTRL | Qt::Key_V, core::KeypadCommand::PasteButton, "Ctrl+V"},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_V, core::KeypadCommand::PasteButton, "Ctrl+Shift+V"},
    {Qt::SHIFT | Qt::Key_Insert, core::KeypadCommand::PasteButton, "Shift+Insert"},
    {Qt::CTRL | Qt::Key_Q, std::nullopt, "Ctrl+Q"},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Q, std::nullopt, "Ctrl+Shift+Q"},
}};

// The Latin letter, in lower case, of the key at this place on a US keyboard, from the key's xkb
// keycode (what both X and Wayland report as its scan code); 0 for any other key.
char UsLetterAtKeycode(quint32 keycode);

// The shortcut a key press means by the key's place on the keyboard, for a layout that gives the
// key no Latin letter (Cyrillic, Greek, ...): Control with the key where a US keyboard has C is
// Ctrl+C, as in web browsers. Null for a key the layout gives a Latin letter, which keeps its own
// meaning, and for every key that is no shortcut.
const ShortcutKey* ShortcutByPlace(const QKeyEvent& event);

}  // namespace kestrix::ui
