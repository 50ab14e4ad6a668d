// SPDX-License-Identifier: MIT
#include "core/engine_failure.h"

namespace kestrix::core {

namespace {

std::string_view ArithmeticMessage(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::EZeroDivide:
            return "Floating point division by zero";
        case ErrorKind::EInvalidOp:
            return "Invalid floating point operation";
        case ErrorKind::EOverflow:
            return "Floating point overflow";
        // These two have no fixed text here: FailConversion builds its message around the input.
        // Listing them instead of using a default lets compiler warnings point out a newly added
        // kind.
        case ErrorKind::EConvertError:
        case ErrorKind::Exception:
            break;
    }
    return {};
}

}  // namespace

void FailArithmetic(ErrorKind kind) {
    throw EngineFailure{{kind, std::string(ArithmeticMessage(kind))}};
}

void FailConversion(std::string_view text) {
    constexpr std::string_view tail = "' is not a valid floating point value";
    std::string message;
    // The extra 1 is the opening quote; the closing one begins tail, so 1e5000 gives '1e5000' is
    // not a valid floating point value.
    message.reserve(text.size() + tail.size() + 1);
    message += '\'';
    message += text;
    message += tail;
    throw EngineFailure{{ErrorKind::EConvertError, std::move(message)}};
}

}  // namespace kestrix::core
