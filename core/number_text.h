// SPDX-License-Identifier: MIT
#pragma once

#include <cfloat>
#include <optional>
#include <string>
#include <string_view>

namespace kestrix::core {

static_assert(LDBL_MANT_DIG == 64,
              "the calculator computes in x87 80-bit extended precision; a port to a platform "
              "with another long double must decide deliberately how its results may differ");

// Reads a number from text; nullopt when the text is not a number (the caller raises the
// conversion error with the whole text).
std::optional<long double> TextToNumber(std::string_view text, char decimalSeparator = '.');

// Writes a value in the 15-significant-digit general form.
std::string NumberToText(long double value, char decimalSeparator = '.');

}  // namespace kestrix::core
