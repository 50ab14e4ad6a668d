// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "core/command_outcome.h"

namespace kestrix::core {

// Thrown by a failing step inside a command; the command boundary turns it into the error at
// the end of the outcome. Everything the command changed before the throw stays changed.
struct EngineFailure {
    EngineError Error;
};

// The fixed message of each arithmetic error kind.
[[noreturn]] void FailArithmetic(ErrorKind kind);

// The conversion error names the whole text as it stands, however long or strange.
[[noreturn]] void FailConversion(std::string_view text);

}  // namespace kestrix::core
