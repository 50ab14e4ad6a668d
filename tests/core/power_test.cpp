// SPDX-License-Identifier: MIT
// Fractional powers are formed on the x87 unit step by step, each step rounded once to 64 bits:
// ln x by FYL2X with ln 2 as the factor, t = y × ln x, u = t × log2 e, then FSCALE by the whole
// number nearest u times F2XM1 + 1 for the rest. The stored double must match that formation to
// the last bit; library logarithms and powers of two round differently.
#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/engine_failure.h"
#include "core/float_ops.h"
#include "core/number_text.h"

namespace kestrix::core {
namespace {

// The stored bits of x ^ y.
std::uint64_t StoredPower(double x, double y) {
    return std::bit_cast<std::uint64_t>(StoreAsDouble(ApplyOperator('^', x, y)));
}

// Expected bits were taken from the x87 formation and confirmed by an exact computation that
// rounds each step to 64 bits; the first rows are results that the library functions' formation
// gets wrong in the last bit, some of them visibly.
TEST(Power, FractionalPowersStoreTheExtendedFormationsBits) {
    const struct {
        double X;
        double Y;
        std::uint64_t Bits;
        std::string_view Text;  // empty where the shown text is not at stake
    } cases[] = {
        {74831, 9.4, 0x49725cc008b7dfab, "6.55188943491636E45"},
        {309640, 7.7, 0x48b5da7b7af7bc29, "1.90370369408409E42"},
        {769940, 24.1, 0x5d632b4d89cbc90e, "7.30484278851618E141"},
        {680046, -27.3, 0x1ee09f522bd4ccef, "5.91159496442393E-160"},
        {100369, -15.8, 0x2f865fa2030df5e8, "9.43466239794891E-80"},
        {99778, 11.5, 0x4bdf6da551d602df, "3.08247907029685E57"},
        {826699, 9.2, 0x4b3cba905728bc22, "2.75166901230484E54"},
        {2, 0.5, 0x3ff6a09e667f3bcd, "1.4142135623731"},
        {3, 2.5, 0x402f2d4a45635640, ""},
        {0.3, 1.7, 0x3fc08819f76d9f8d, ""},
        {10, 0.1, 0x3ff4248ef8fc2604, ""},
        {123.456, -3.21, 0x3e89f1f3827329b7, ""},
        // Near the ends of the double range: the largest results still stored, and a result
        // that rounds to the smallest denormal.
        {99999, 61.5, 0x7fc680981d4f212c, ""},
        {2, -1074.5, 0x0000000000000001, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << " ^ " << c.Y);
        EXPECT_EQ(StoredPower(c.X, c.Y), c.Bits);
        if (!c.Text.empty()) {
            EXPECT_EQ(NumberToText(std::bit_cast<double>(c.Bits)), c.Text);
        }
    }
}

// Beyond the extended range the scaling saturates: too large is an overflow, too small is 0.
TEST(Power, FractionalPowersBeyondTheRangeOverflowOrVanish) {
    const struct {
        double X;
        double Y;
        bool Overflows;
    } cases[] = {
        {10, 5000.5, true},
        {10, -5000.5, false},
        // Whole exponents past 2^31 take the logarithm too, and u is far past any scale.
        {2, 1e300, true},
        {0.5, 1e300, false},
        {1.0000001, 1e15, true},
        {10, 400.5, true},  // fits the extended range, not a double field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << " ^ " << c.Y);
        if (c.Overflows) {
            try {
                StoredPower(c.X, c.Y);
                ADD_FAILURE() << "no overflow";
            } catch (const EngineFailure& failure) {
                EXPECT_EQ(failure.Error.Kind, ErrorKind::EOverflow);
            }
        } else {
            EXPECT_EQ(StoredPower(c.X, c.Y), 0U);
        }
    }
    EXPECT_EQ(StoredPower(1, 1e300 + 0.5), std::bit_cast<std::uint64_t>(1.0));
}

// Square roots are correctly rounded to 64 bits, as the unit's own square root gives them.
TEST(SquareRoot, IsRoundedOnceToTheExtendedSignificand) {
    EXPECT_EQ(SquareRootOf(2.0L), 0xb.504f333f9de6484p-3L);
    EXPECT_EQ(SquareRootOf(3.0L), 0xd.db3d742c265539ep-3L);
    EXPECT_EQ(SquareRootOf(10.0L), 0xc.a62c1d6d2da9490p-2L);
    EXPECT_EQ(SquareRootOf(0.5L), 0xb.504f333f9de6484p-4L);
}

#if defined(__x86_64__) || defined(__i386__)
// The whole formation as one run of x87 instructions with nothing of the compiler's in between.
long double X87Power(long double x, long double y) {
    long double result;
    asm("fldln2\n\t"              // ln2, x, y
        "fxch %%st(1)\n\t"        // x, ln2, y
        "fyl2x\n\t"               // ln x, y
        "fmulp\n\t"               // t
        "fldl2e\n\t"              // log2 e, t
        "fmulp\n\t"               // u
        "fld %%st(0)\n\t"         // u, u
        "frndint\n\t"             // w, u
        "fxch %%st(1)\n\t"        // u, w
        "fsub %%st(1), %%st\n\t"  // u - w, w
        "f2xm1\n\t"
        "fld1\n\t"
        "faddp\n\t"  // 2^(u - w), w
        "fscale\n\t"
        "fstp %%st(1)"
        : "=t"(result)
        : "0"(x), "u"(y)
        : "st(1)");
    return result;
}

TEST(Power, RandomFractionalPowersMatchTheX87FormationBitForBit) {
    std::mt19937_64 random(20261216);
    int compared = 0;
    while (compared < 20000) {
        const auto x = static_cast<double>(random() % 999999 + 1);
        const int tenths = static_cast<int>(random() % 601) - 300;
        if (tenths % 10 == 0) {
            continue;
        }
        const double y = tenths / 10.0;
        ++compared;
        const auto expected = static_cast<double>(X87Power(x, y));
        ASSERT_EQ(StoredPower(x, y), std::bit_cast<std::uint64_t>(expected)) << x << " ^ " << y;
    }
}
#endif

}  // namespace
}  // namespace kestrix::core
