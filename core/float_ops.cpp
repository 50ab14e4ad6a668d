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

// Exponents beyond any representable power of two; ldexp then saturates to infinity or zero.
constexpr long double ScaleExponentClamp = 100000.0L;

long double PowerByLogarithm(long double x, long double y) {
    if (x < 0.0L) {
        FailArithmetic(ErrorKind::EInvalidOp);
    }
    if (x == 0.0L) {
        FailArithmetic(ErrorKind::EZeroDivide);
    }
    const long double lnX = std::numbers::ln2_v<long double> * std::log2(x);
    const long double t = y * lnX;
    const long double u = t * std::numbers::log2e_v<long double>;
    const long double whole = std::nearbyint(u);
    const long double fraction = std::exp2(u - whole);
    const long double clamped =
        std::fmin(std::fmax(whole, -ScaleExponentClamp), ScaleExponentClamp);
    return CheckFinite(std::ldexp(fraction, static_cast<int>(clamped)));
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
