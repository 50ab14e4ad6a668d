// SPDX-License-Identifier: MIT
#include "core/float_ops.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/engine_failure.h"

namespace kestrix::core {

namespace {

long double CheckFinite(long double value) {
    if (std::isinf(value)) {
        FailArithmetic(ErrorKind::EOverflow);
    }
    return value;
}

long double Divide(long double x, long double y) {
    if (y == 0.0L) {
        FailArithmetic(x == 0.0L ? ErrorKind::EInvalidOp : ErrorKind::EZeroDivide);
    }
    return CheckFinite(x / y);
}

// Whole exponents by squaring: only the squares that a remaining bit needs are formed, and
// an intermediate beyond the extended range is an overflow even when a negative exponent
// would have made the final value tiny.
long double PowerBySquaring(long double x, long double y) {
    auto n = static_cast<std::uint32_t>(std::fabs(y));
    long double result = 1.0L;
    long double square = x;
    for (;;) {
        const bool bit = (n & 1U) != 0;
        n >>= 1;
        if (bit) {
            result = CheckFinite(result * square);
        }
        if (n == 0) {
            break;
        }
        square = CheckFinite(square * square);
    }
    return y < 0.0L ? Divide(1.0L, result) : result;
}

#if defined(__x86_64__) || defined(__i386__)
// The logarithm and the powers of two come from the x87 unit's own instructions, so that every
// step rounds exactly once, to its 64-bit significand: ln x is ln 2 × log2 x formed by FYL2X in
// one rounding, and 2^u is split into FSCALE by the whole number nearest u and F2XM1 + 1 for the
// rest, which lies within ±1/2 where F2XM1 is defined. Library log2/exp2 round differently and
// change the last bit of some stored results.

long double LnByLog2(long double x) {
    long double ln2;
    asm("fldln2" : "=t"(ln2));
    long double result;
    // FYL2X computes st(1) × log2(st(0)) and pops st(1).
    asm("fyl2x" : "=t"(result) : "0"(x), "u"(ln2) : "st(1)");
    return result;
}

long double Log2OfE() {
    long double value;
    asm("fldl2e" : "=t"(value));
    return value;
}

// Nearest whole number under the unit's rounding, which is to nearest, halves to even.
long double RoundToWhole(long double u) {
    long double result;
    asm("frndint" : "=t"(result) : "0"(u));
    return result;
}

long double TwoToFractionMinusOne(long double fraction) {
    long double result;
    asm("f2xm1" : "=t"(result) : "0"(fraction));
    return result;
}

// value × 2^whole, for any whole number, saturating to infinity or zero beyond the range.
long double ScaleByPowerOfTwo(long double value, long double whole) {
    long double result;
    asm("fscale" : "=t"(result) : "0"(value), "u"(whole));
    return result;
}

#else
// Other units with an 80-bit long double: the same steps from the library, whose last bits
// may differ from the x87 instructions'.

// Exponents beyond any representable power of two; ldexp then saturates to infinity or zero.
constexpr long double ScaleExponentClamp = 100000.0L;

long double LnByLog2(long double x) {
    return std::numbers::ln2_v<long double> * std::log2(x);
}

long double Log2OfE() {
    return std::numbers::log2e_v<long double>;
}

long double RoundToWhole(long double u) {
    return std::nearbyint(u);
}

long double TwoToFractionMinusOne(long double fraction) {
    return std::expm1(fraction * std::numbers::ln2_v<long double>);
}

long double ScaleByPowerOfTwo(long double value, long double whole) {
    const long double clamped =
        std::fmin(std::fmax(whole, -ScaleExponentClamp), ScaleExponentClamp);
    return std::ldexp(value, static_cast<int>(clamped));
}
#endif

long double PowerByLogarithm(long double x, long double y) {
    if (x < 0.0L) {
        FailArithmetic(ErrorKind::EInvalidOp);
    }
    if (x == 0.0L) {
        FailArithmetic(ErrorKind::EZeroDivide);
    }
    const long double t = y * LnByLog2(x);
    const long double u = t * Log2OfE();
    const long double whole = RoundToWhole(u);
    const long double fraction = TwoToFractionMinusOne(u - whole) + 1.0L;
    return CheckFinite(ScaleByPowerOfTwo(fraction, whole));
}

}  // namespace

bool IsOperator(char op) {
    return op == '+' || op == '-' || op == '*' || op == '/' || op == '^';
}

long double Power(long double x, long double y) {
    if (y == 0.0L) {
        return 1.0L;
    }
    if (x == 0.0L && y > 0.0L) {
        return 0.0L;
    }
    if (y == std::trunc(y) && std::fabs(y) <= static_cast<long double>(INT32_MAX)) {
        return PowerBySquaring(x, y);
    }
    return PowerByLogarithm(x, y);
}

long double ApplyOperator(char op, double x, double y) {
    const long double a = x;
    const long double b = y;
    switch (op) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        case '/':
            return Divide(a, b);
        default:
            return Power(a, b);
    }
}

double StoreAsDouble(long double value) {
    const auto stored = static_cast<double>(value);
    if (std::isinf(stored)) {
        FailArithmetic(ErrorKind::EOverflow);
    }
    return stored;
}

long double InverseOf(long double x) {
    return Divide(1.0L, x);
}

long double SquareRootOf(long double x) {
    if (x < 0.0L) {
        FailArithmetic(ErrorKind::EInvalidOp);
    }
    return std::sqrt(x);
}

}  // namespace kestrix::core
