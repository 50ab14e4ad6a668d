// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace kestrix::core {

// The whole state of the calculator. The initialisers are the all-clear values; MemoryText
// starts as "0" and is left alone by all-clear.
struct CalculatorState {
    std::string DisplayText = "0";
    bool PointEntered = false;
    bool FreshEntry = false;

    char PendingOp = 'N';
    double OperandA = 0.0;
    double OperandB = 0.0;
    double ResultValue = 0.0;
    std::int32_t OpCount = 0;
    bool OperandSlot = true;
    bool ChainMode = false;

    std::string MemoryText = "0";
};

}  // namespace kestrix::core
