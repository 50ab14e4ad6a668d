// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kestrix::core {

// A number's text in a fixed buffer, so that commands can write results into DisplayText
// without a temporary string. The longest text is a sign, fifteen digits, a separator and an
// exponent such as "E-4951".
struct NumberTextBuffer {
    std::array<char, 32> Chars{};
    std::size_t Size = 0;

    std::string_view View() const { return {Chars.data(), Size}; }
};

NumberTextBuffer FormatNumber(long double value, char decimalSeparator);

}  // namespace kestrix::core
