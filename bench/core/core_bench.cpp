// SPDX-License-Identifier: MIT
// The conversions against their C library counterparts on the same inputs, and the cost of one
// key command. Run by hand for figures; CI runs it once, briefly.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/calculator.h"
#include "core/memory_clipboard.h"
#include "core/number_text.h"

namespace {

using kestrix::core::Calculator;
using kestrix::core::KeypadCommand;
using kestrix::core::KeypadInput;

// Times number parsing and formatting, each beside its C counterpart on shared samples, and then a
// calculator fed a scripted run of keys. The sample texts feed both parsers, and the numbers
// parsed from them, divided by three, feed both formatters. Both sample lists are built on first
// use and kept, so the repeated calls the library makes to settle on an iteration count reuse
// them. Each benchmark fetches its input before its timed loop, which keeps that set-up out of the
// figures.
constexpr std::size_t SampleCount = 10'000;

// A fixed mix of what the calculator reads: short typed entries, typed decimals, fifteen-digit
// results in plain and scientific form, and a few long pasted numbers.
const std::vector<std::string>& SampleTexts() {
    static const std::vector<std::string> texts = [] {
        // The constant seed repeats the same sequence on each run, so figures from two runs of one
        // build compare like with like.
        std::mt19937_64 random(2024);
        std::vector<std::string> result;
        result.reserve(SampleCount);
        for (std::size_t i = 0; i < SampleCount; ++i) {
            // The remainder deals the five kinds out in turn, 2,000 of each in 10,000, so
            // neighbouring texts differ in form.
            switch (i % 5) {
                case 0:
                    result.push_back(std::to_string(random() % 100000));
                    break;
                case 1:
                    // The fraction is printed without leading zeros: a draw of 12 and then 7 gives
                    // "12.7", not "12.007".
                    result.push_back(std::to_string(random() % 10000) + "." +
                                     std::to_string(random() % 1000));
                    break;
                case 2: {
                    // The remainder becomes an int before 80 is taken away, since an unsigned
                    // subtraction would wrap. Exponents run from -80 to 39: a draw of 0 scales by
                    // 2^-80, one of 119 by 2^39.
                    const double value = std::ldexp(static_cast<double>(random() % 1000000007),
                                                    static_cast<int>(random() % 120) - 80);
                    result.push_back(kestrix::core::NumberToText(value));
                    break;
                }
                case 3: {
                    // Exponents from -600 to 599 give magnitudes up to about 10^189, still well
                    // inside a double's range, so no sample becomes infinite.
                    const double value = std::ldexp(static_cast<double>(random() % 1000000007),
                                                    static_cast<int>(random() % 1200) - 600);
                    // Prefixed in place: GCC 12 at -O3 reports a false -Wrestrict for
                    // "-" + text.
                    std::string text = kestrix::core::NumberToText(value);
                    text.insert(text.begin(), '-');
                    result.push_back(std::move(text));
                    break;
                }
                default:
                    // Two 64-bit draws side by side make up to 40 digits, more than a long double
                    // can hold, so the parser has to round.
                    result.push_back(std::to_string(random()) + std::to_string(random()) + "e-" +
                                     std::to_string(random() % 40));
                    break;
            }
        }
        return result;
    }();
    return texts;
}

const std::vector<long double>& SampleValues() {
    static const std::vector<long double> values = [] {
        std::vector<long double> result;
        result.reserve(SampleCount);
        for (const std::string& text : SampleTexts()) {
            // The result is dereferenced untested, so a kind added to SampleTexts must be text
            // that TextToNumber accepts. Dividing by three gives most values a long fraction: 100
            // becomes 33.333..., which fills all fifteen digits when printed.
            result.push_back(*kestrix::core::TextToNumber(text) / 3.0L);
        }
        return result;
    }();
    return values;
}

void TextToNumber(benchmark::State& state) {
    const auto& texts = SampleTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            // The full qualification is needed: inside this function the bare name means the
            // benchmark itself.
            benchmark::DoNotOptimize(kestrix::core::TextToNumber(text));
        }
    }
    // Counting passes times texts makes the reported rate one per conversion, not one per pass
    // over the list.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(TextToNumber);

void GlibcStrtold(benchmark::State& state) {
    const auto& texts = SampleTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            char* end = nullptr;
            benchmark::DoNotOptimize(std::strtold(text.c_str(), &end));
            // The end pointer is kept as a result too, so storing it stays part of the measured
            // work.
            benchmark::DoNotOptimize(end);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(GlibcStrtold);

void NumberToText(benchmark::State& state) {
    const auto& values = SampleValues();
    for (auto _ : state) {
        for (const long double value : values) {
            benchmark::DoNotOptimize(kestrix::core::NumberToText(value));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(NumberToText);

void GlibcSnprintf(benchmark::State& state) {
    const auto& values = SampleValues();
    char buffer[64];
    for (auto _ : state) {
        for (const long double value : values) {
            // Fifteen significant digits with an exponent take at most 23 characters, as in
            // -1.23456789012345e-4932, so the buffer never truncates.
            benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15Lg", value));
            // Makes the compiler treat the buffer as read, so the writes to it count as needed.
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(GlibcSnprintf);

// A session of typing, operators, equals, functions and memory, repeated.
std::vector<KeypadInput> KeyStream() {
    using K = KeypadCommand;
    const auto digit = [](std::uint8_t d) { return KeypadInput{K::Digit, d}; };
    const auto key = [](K command) { return KeypadInput{command, 0}; };
    // MemoryStore comes before MemoryRecall, so a pass recalls what it stored itself, and AllClear
    // closes the stream before the next pass begins.
    return {digit(1),
            digit(2),
            key(K::Point),
            digit(5),
            key(K::Add),
            digit(7),
            key(K::Multiply),
            digit(3),
            digit(9),
            key(K::Subtract),
            digit(4),
            key(K::Equals),
            key(K::Equals),
            key(K::SquareRoot),
            key(K::Negate),
            key(K::MemoryStore),
            digit(8),
            key(K::Divide),
            digit(7),
            key(K::Equals),
            key(K::Inverse),
            key(K::Percent),
            key(K::MemoryRecall),
            key(K::RaiseToPower),
            digit(2),
            key(K::Equals),
            key(K::Backspace),
            key(K::ClearEntry),
            key(K::AllClear)};
}

void KeyCommand(benchmark::State& state) {
    kestrix::core::MemoryClipboard clipboard;
    // One calculator serves all passes, so its construction and Start stay untimed. The clipboard
    // is declared first and is therefore destroyed after it.
    Calculator calculator(clipboard);
    calculator.Start();
    const std::vector<KeypadInput> keys = KeyStream();
    for (auto _ : state) {
        for (const KeypadInput& key : keys) {
            benchmark::DoNotOptimize(calculator.Run(key));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(KeyCommand);

}  // namespace

BENCHMARK_MAIN();
