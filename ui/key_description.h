// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include "core/keypad_command.h"

namespace kestrix::ui {

// The keys that run a command, named as a person reads them on the keyboard: letters in capitals
// (either case types them), Enter and Esc by name, then the extra key combinations given. Empty
// when no key runs it.
QStringList KeysFor(core::KeypadInput input, char decimalSeparator,
                    const QStringList& combinations = {});

// A key's description for screen readers: "Key 7", "Keys = or Enter", "Keys X, Ctrl+C or
// Ctrl+Insert"; empty for no keys.
QString KeyDescription(const QStringList& keys);

}  // namespace kestrix::ui
