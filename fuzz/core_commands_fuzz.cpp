// SPDX-License-Identifier: MIT
// Drives the calculator with arbitrary input: the first bytes become the clipboard's text, the
// rest a stream of commands. Whatever comes in, the engine must neither crash nor leak an
// exception, and every number it writes itself must read back as a number: a computed result
// is never "INF", "NAN" or anything else the calculator could not go on with.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/calculator.h"
#include "core/memory_clipboard.h"
#include "core/number_text.h"

namespace {

using kestrix::core::Calculator;
using kestrix::core::KeypadCommand;
using kestrix::core::KeypadCommandCount;
using kestrix::core::KeypadInput;

bool Computes(KeypadCommand command) {
    switch (command) {
        case KeypadCommand::Add:
        case KeypadCommand::Subtract:
        case KeypadCommand::Multiply:
        case KeypadCommand::Divide:
        case KeypadCommand::RaiseToPower:
        case KeypadCommand::Equals:
        case KeypadCommand::Percent:
        case KeypadCommand::Inverse:
        case KeypadCommand::SquareRoot:
            return true;
        default:
            return false;
    }
}

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: \"%.200s\"\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // First byte: how much of the input is clipboard text, and the decimal separator.
    const std::size_t textLength = std::min<std::size_t>(size - 1, data[0] % 64U);
    const char separator = (data[0] & 0x40U) != 0 ? ',' : '.';
    kestrix::core::MemoryClipboard clipboard;
    clipboard.Hold(std::string(reinterpret_cast<const char*>(data + 1), textLength));
    bool locked = false;

    Calculator calculator(clipboard, separator);
    calculator.Start();
    for (std::size_t i = 1 + textLength; i < size; ++i) {
        const std::uint8_t byte = data[i];
        if (byte == 0xFF) {
            locked = !locked;
            clipboard.Lock(locked);
            continue;
        }
        const auto command = static_cast<KeypadCommand>(byte % KeypadCommandCount);
        const KeypadInput input{command,
                                static_cast<std::uint8_t>((byte / KeypadCommandCount) % 10)};
        const std::string before = calculator.State().DisplayText;
        const auto outcome = calculator.Run(input);
        const std::string& after = calculator.State().DisplayText;
        if (!outcome.Error && Computes(command) && after != before && after != "0" &&
            !kestrix::core::TextToNumber(after, separator)) {
            Fail("a computed result does not read back as a number", after);
        }
    }
    return 0;
}

#ifndef KESTRIX_LIBFUZZER
// Without libFuzzer the target runs as a test: a fixed number of inputs from a seeded generator,
// the same on every run, biased towards short texts of digits, points, signs and exponents.
int main(int argc, char** argv) {
    const long rounds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
    std::uint32_t state = 0x9E3779B9U;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    static constexpr std::string_view Alphabet = "0123456789.,-+eE ";
    std::string input;
    for (long round = 0; round < rounds; ++round) {
        input.clear();
        const std::size_t textLength = next() % 40U;
        input += static_cast<char>((next() & 0x40U) | textLength);
        for (std::size_t i = 0; i < textLength; ++i) {
            const std::uint32_t pick = next();
            input +=
                (pick & 7U) != 0 ? Alphabet[pick % Alphabet.size()] : static_cast<char>(pick >> 8);
        }
        const std::size_t commands = 1 + next() % 60U;
        for (std::size_t i = 0; i < commands; ++i) {
            input += static_cast<char>(next());
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
    std::printf("%ld inputs, no fault\n", rounds);
    return 0;
}
#endif
