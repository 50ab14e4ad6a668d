// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include "core/keypad_command.h"

namespace kestrix::ui {

// The numeric keypad's decimal key types the point whatever character the layout gives it.
inline constexpr const char* KeypadDecimalName = "Keypad decimal";

// The keys that run a command, named as a person reads them on the keyboard: letters in capitals
// (either case types them), Enter and Esc by name, then the keypad's decimal key and the
// shortcuts that run it (ShortcutKeys). Empty when no key runs it.
QStringList KeysFor(core::KeypadInput input, char decimalSeparator);

// A key's description for screen readers: "Key 7", "Keys = or Enter", "Keys X, Ctrl+C,
// Ctrl+Shift+C or Ctrl+Insert"; empty for no keys.
QString KeyDescription(const QStringList& keys);

}  // namespace kestrix::ui
