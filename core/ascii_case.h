// SPDX-License-Identifier: MIT
#pragma once

namespace kestrix::core {

// Lower case for the ASCII letters alone: every other byte keeps its value, whatever the process
// locale would make of it.
constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace kestrix::core
