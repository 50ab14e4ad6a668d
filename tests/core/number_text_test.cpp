// SPDX-License-Identifier: MIT
#include "core/number_text.h"

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace kestrix::core {
namespace {

TEST(TextToNumber, ReadsNumbers) {
    const struct {
        std::string_view Text;
        long double Value;
    } cases[] = {
        {"5", 5.0L},
        {" 12 ", 12.0L},
        {"+5", 5.0L},
        {"-5", -5.0L},
        {".5", 0.5L},
        {"5.", 5.0L},
        {".", 0.0L},
        {".e", 0.0L},
        {"5E", 5.0L},
        {"5e+", 5.0L},
        {"1e3", 1000.0L},
        {"1E-3", 0.001L},
        {"  -0.25e1  ", -2.5L},
        {"0007", 7.0L},
        {"1e0500", 0.0L},  // checked through its text below
        // 2^64 - 1: the last digit leaves the exact integer range mid-way.
        {"18446744073709551615", 18446744073709551615.0L},
        // The exponent stops at 500 or more, so a long run of zeros reads as no exponent.
        {"1e0000000000000000000000000000000000000000000007", 1e7L},
        {"1e4932", 1e4932L},
        // Below the normal extended range: accepted as a denormal or zero.
        {"1e-4940", 1e-4940L},
    };
    for (const auto& c : cases) {
        const auto value = TextToNumber(c.Text);
        ASSERT_TRUE(value.has_value()) << c.Text;
        if (c.Text == "1e0500") {
            EXPECT_EQ(NumberToText(*value), "1E500");
        } else {
            EXPECT_EQ(*value, c.Value) << c.Text;
        }
    }
}

TEST(TextToNumber, KeepsTheSignOfZero) {
    EXPECT_TRUE(std::signbit(*TextToNumber("-0")));
    EXPECT_TRUE(std::signbit(*TextToNumber("-.")));
    EXPECT_FALSE(std::signbit(*TextToNumber("0")));
}

TEST(TextToNumber, RejectsWhatIsNotANumber) {
    using namespace std::string_view_literals;
    const std::string_view rejected[] = {
        ""sv,  " ",     "-",      "+",       "--5", "+-5", "E5",   "e",   "1.2.3",
        "1,5", "0x10",  "1e5000", "1e-5000", "\t5", "5\t", "5\n",  "1 2", "1e5 5",
        "abc", "1e--5", "5-",     "1e4933",  "inf", "nan", "5\0"sv};
    for (const std::string_view text : rejected) {
        EXPECT_FALSE(TextToNumber(text).has_value()) << text;
    }
}

TEST(TextToNumber, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(TextToNumber("1,5", ','), 1.5L);
    EXPECT_EQ(TextToNumber(",25e1", ','), 2.5L);
    EXPECT_FALSE(TextToNumber("1.5", ',').has_value());
}

// Digits are gathered in an integer while that is exact; past 2^64 the value must go on exactly
// as if every digit had been accumulated in extended precision.
TEST(TextToNumber, AgreesWithDigitByDigitExtendedAccumulation) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 2000; ++round) {
        const int length = 1 + static_cast<int>(random() % 30);
        std::string text;
        long double expected = 0.0L;
        for (int i = 0; i < length; ++i) {
            const int digit = static_cast<int>(random() % 10);
            text += static_cast<char>('0' + digit);
            expected = expected * 10.0L + digit;
        }
        EXPECT_EQ(TextToNumber(text), expected) << text;
    }
}

// Pasted text can be megabytes long: reading it must stay linear and end in a plain answer.
TEST(TextToNumber, HandlesMegabyteTexts) {
    constexpr std::size_t size = 10'000'000;
    const auto start = std::chrono::steady_clock::now();

    EXPECT_FALSE(TextToNumber(std::string(size, '9')).has_value());
    EXPECT_EQ(TextToNumber("0." + std::string(size, '0') + "1"), 0.0L);
    EXPECT_EQ(TextToNumber(std::string(size, ' ') + "7" + std::string(size, ' ')), 7.0L);
    EXPECT_EQ(TextToNumber("4e" + std::string(size, '0')), 4.0L);
    EXPECT_FALSE(TextToNumber("4e5" + std::string(size, '0')).has_value());
    EXPECT_FALSE(TextToNumber(std::string(size, '1') + "x").has_value());

    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(NumberToText, WritesFifteenSignificantDigits) {
    const struct {
        long double Value;
        std::string_view Text;
    } cases[] = {
        {5.0L, "5"},
        {-2.0L, "-2"},
        {100.0L, "100"},
        {4.5L, "4.5"},
        {0.05L, "0.05"},
        {0.0001L, "0.0001"},
        {0.00012L, "0.00012"},
        {0.00001L, "1E-5"},
        {9.99999999999999e-5L, "9.99999999999999E-5"},
        {1.5e-7L, "1.5E-7"},
        {-1.5e-7L, "-1.5E-7"},
        {123456789012345.0L, "123456789012345"},
        {1e15L, "1E15"},
        {1234567890123456.0L, "1.23456789012346E15"},
        {1e100L, "1E100"},
        {1e500L, "1E500"},
        {0.0L, "0"},
        {-0.0L, "0"},
        {0.1, "0.1"},  // the double nearest 0.1
        {1.0L / 3.0L, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {1.4142135623730950488L, "1.4142135623731"},
        {999999999999999.4L, "999999999999999"},
        {999999999999999.5L, "1E15"},
        {-9.999999999999995e-4L, "-0.001"},
        {1.000000000000005L, "1.00000000000001"},
        // Rounded first to eighteen digits (1.00000000000000500), so the sixteenth digit is 5.
        {1.00000000000000499999L, "1.00000000000001"},
        {1.000000000000004, "1"},
        {LDBL_MAX, "1.18973149535723E4932"},
        {LDBL_MIN, "3.36210314311209E-4932"},
        {-LDBL_MIN, "-3.36210314311209E-4932"},
        // Denormals are not normal extended values and print as zero.
        {LDBL_TRUE_MIN, "0"},
        {-LDBL_MIN / 2, "0"},
        {std::numeric_limits<long double>::infinity(), "INF"},
        {-std::numeric_limits<long double>::infinity(), "-INF"},
        {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberToText(c.Value), c.Text) << static_cast<double>(c.Value);
    }
}

TEST(NumberToText, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(NumberToText(2.5L, ','), "2,5");
    EXPECT_EQ(NumberToText(1.5e-7L, ','), "1,5E-7");
    EXPECT_EQ(NumberToText(0.001L, ','), "0,001");
}

// Over the whole double range, the text must read back to within half a unit of its fifteenth
// digit: a misplaced exponent, a lost digit or a wrong form would break this.
TEST(NumberToText, ReadsBackWithinFifteenDigits) {
    std::mt19937_64 random(7);
    for (int round = 0; round < 20000; ++round) {
        double value = 0.0;
        do {
            const std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
        } while (!std::isnormal(value));
        const std::string text = NumberToText(value);
        const auto back = TextToNumber(text);
        ASSERT_TRUE(back.has_value()) << text;
        const long double error =
            std::fabs(*back - value) / std::fabs(static_cast<long double>(value));
        EXPECT_LE(error, 5.0001e-15L) << text << " for " << value;
    }
}

}  // namespace
}  // namespace kestrix::core
