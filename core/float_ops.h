// SPDX-License-Identifier: MIT
#pragma once

namespace kestrix::core {

// Arithmetic under the calculator's error policy: invalid operations, divisions by zero and
// overflows throw EngineFailure; underflow and inexact results pass silently. Every failure is
// found by looking at the operands and results themselves, never at the floating-point
// environment's flags, so the outcome does not depend on how the compiler arranged the code.

bool IsOperator(char op);

// x op y for op one of + - * / ^, computed in extended precision.
long double ApplyOperator(char op, double x, double y);

// x raised to y by the calculator's four rules.
long double Power(long double x, long double y);

// Rounds to a double field; a value beyond the double range is an overflow.
double StoreAsDouble(long double value);

long double InverseOf(long double x);
long double SquareRootOf(long double x);

}  // namespace kestrix::core
