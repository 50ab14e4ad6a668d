// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include <QKeyCombination>
#include <QString>
#include <QStringList>

#include "core/keypad_command.h"

namespace kestrix::ui {

// The desktop's universal copy and paste keys, which do what X and V do, in either letter case
// and under any keyboard layout. Named where a description lists them; a letter's other case
// is not listed again.
struct ShortcutKey {
    QKeyCombination Keys;
    core::KeypadCommand Command;
    const char* Name;
};
inline const std::array<ShortcutKey, 6> ClipboardShortcuts{{
    {Qt::CTRL | Qt::Key_C, core::KeypadCommand::CopyButton, "Ctrl+C"},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_C, core::KeypadCommand::CopyButton, nullptr},
    {Qt::CTRL | Qt::Key_Insert, core::KeypadCommand::CopyButton, "Ctrl+Insert"},
    {Qt::CTRL | Qt::Key_V, core::KeypadCommand::PasteButton, "Ctrl+V"},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_V, core::KeypadCommand::PasteButton, nullptr},
    {Qt::SHIFT | Qt::Key_Insert, core::KeypadCommand::PasteButton, "Shift+Insert"},
}};

// The numeric keypad's decimal key types the point whatever character the layout gives it.
inline constexpr const char* KeypadDecimalName = "Keypad decimal";

// The keys that run a command, named as a person reads them on the keyboard: letters in capitals
// (either case types them), Enter and Esc by name, then the keypad's decimal key and the
// shortcuts that run it. Empty when no key runs it.
QStringList KeysFor(core::KeypadInput input, char decimalSeparator);

// A key's description for screen readers: "Key 7", "Keys = or Enter", "Keys X, Ctrl+C or
// Ctrl+Insert"; empty for no keys.
QString KeyDescription(const QStringList& keys);

}  // namespace kestrix::ui
