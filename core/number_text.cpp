// SPDX-License-Identifier: MIT
#include "core/number_text.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "core/decimal_scale.h"
#include "core/number_format.h"

namespace kestrix::core {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits are gathered in an integer while v * 10 + d stays below 2^64: every such step is
// exact in a 64-bit significand too, so the integer gives the same value as accumulating in
// extended precision from the start, only faster.
constexpr std::uint64_t ExactAccumulationLimit = (UINT64_MAX - 9) / 10;

// The exponent is read only until it reaches this, so that "1e5000" keeps a digit left over
// and is rejected, and no exponent text, however long, can overflow the count.
constexpr int ExponentReadLimit = 500;

// Reads runs of digits into one value, as v := v * 10 + digit in extended precision.
class DigitAccumulator {
public:
    // Consumes the digits at p; returns how many there were.
    std::size_t Read(const char*& p, const char* end) {
        const char* start = p;
        while (p != end && IsDigit(*p)) {
            const auto digit = static_cast<unsigned>(*p - '0');
            if (exact_) {
                if (whole_ <= ExactAccumulationLimit) {
                    whole_ = whole_ * 10 + digit;
                    ++p;
                    continue;
                }
                exact_ = false;
                value_ = static_cast<long double>(whole_);
            }
            value_ = value_ * 10.0L + static_cast<long double>(digit);
            ++p;
            // Arithmetic on infinity is slow on the x87 unit, and the text is lost anyway.
            if (std::isinf(value_)) {
                break;
            }
        }
        return static_cast<std::size_t>(p - start);
    }

    // Once the value passes the extended range nothing later can bring it back: the text is
    // rejected whatever follows.
    bool Overflowed() const { return !exact_ && std::isinf(value_); }
    long double Value() const { return exact_ ? static_cast<long double>(whole_) : value_; }

private:
    bool exact_ = true;
    std::uint64_t whole_ = 0;
    long double value_ = 0.0L;
};

}  // namespace

std::optional<long double> TextToNumber(std::string_view text, char decimalSeparator) {
    const char* p = text.data();
    const char* const end = p + text.size();

    while (p != end && *p == ' ') {
        ++p;
    }
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }

    DigitAccumulator digits;
    bool consumed = digits.Read(p, end) > 0;
    std::int64_t fractionDigits = 0;
    if (p != end && *p == decimalSeparator && !digits.Overflowed()) {
        ++p;
        consumed = true;
        fractionDigits = static_cast<std::int64_t>(digits.Read(p, end));
    }
    if (!consumed || digits.Overflowed()) {
        return std::nullopt;
    }

    std::int64_t exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool exponentNegative = false;
        if (p != end && (*p == '+' || *p == '-')) {
            exponentNegative = *p == '-';
            ++p;
        }
        while (p != end && IsDigit(*p) && exponent < ExponentReadLimit) {
            exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }

    while (p != end && *p == ' ') {
        ++p;
    }
    if (p != end) {
        return std::nullopt;
    }

    long double value = digits.Value();
    const std::int64_t scale = exponent - fractionDigits;
    if (scale >= DecimalScaleLimit) {
        return std::nullopt;
    }
    if (scale <= -DecimalScaleLimit) {
        value = 0.0L;
    } else if (value != 0.0L) {
        value = ScaleByPowerOfTen(value, static_cast<int>(scale));
        if (std::isinf(value)) {
            return std::nullopt;
        }
    }
    return negative ? -value : value;
}

namespace {

constexpr std::uint64_t TenPow17 = 100'000'000'000'000'000ULL;
constexpr std::uint64_t TenPow18 = 1'000'000'000'000'000'000ULL;
constexpr std::uint64_t TenPow14 = 100'000'000'000'000ULL;
constexpr std::uint64_t TenPow15 = 1'000'000'000'000'000ULL;

// log10(2), for a first guess of the decimal exponent from the binary one. The guess is the
// true exponent or one below it, since a binary octave spans less than one decade.
constexpr double Log10Of2 = 0.30102999566398119521;

struct DecimalDigits {
    std::uint64_t Digits;  // fifteen significant digits, 10^14 <= Digits < 10^15
    int Exponent;          // the value is about 0.Digits x 10^Exponent
};

// Rounds a positive normal value to eighteen significant digits by scaling it into
// [10^17, 10^18) with the powers-of-ten factors, then to fifteen with halves rounding up.
DecimalDigits RoundToFifteenDigits(long double magnitude) {
    int exponent10 = static_cast<int>(std::floor(std::ilogb(magnitude) * Log10Of2));
    long double scaled = ScaleByPowerOfTen(magnitude, 17 - exponent10);
    if (scaled >= static_cast<long double>(TenPow18)) {
        ++exponent10;
        scaled = ScaleByPowerOfTen(magnitude, 17 - exponent10);
    }
    auto eighteen = static_cast<std::uint64_t>(std::nearbyint(scaled));
    // A value just below a power of ten can come out of the scaling a hair under 10^17.
    if (eighteen < TenPow17) {
        --exponent10;
        eighteen = static_cast<std::uint64_t>(
            std::nearbyint(ScaleByPowerOfTen(magnitude, 17 - exponent10)));
    }
    // Rounding up from 999...9.5 reaches the next power of ten exactly.
    if (eighteen >= TenPow18) {
        eighteen /= 10;
        ++exponent10;
    }
    std::uint64_t fifteen = eighteen / 1000;
    if (eighteen % 1000 >= 500) {
        ++fifteen;
    }
    if (fifteen == TenPow15) {
        fifteen = TenPow14;
        ++exponent10;
    }
    return {fifteen, exponent10 + 1};
}

class TextWriter {
public:
    explicit TextWriter(NumberTextBuffer& buffer) : buffer_(buffer) {}
    void Put(char c) { buffer_.Chars[buffer_.Size++] = c; }
    void Put(std::string_view text) {
        for (const char c : text) {
            Put(c);
        }
    }
    void PutInteger(int value) {
        if (value < 0) {
            Put('-');
        }
        unsigned magnitude = value < 0 ? 0U - static_cast<unsigned>(value) : value;
        char reversed[12];
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        while (count > 0) {
            Put(reversed[--count]);
        }
    }

private:
    NumberTextBuffer& buffer_;
};

}  // namespace

NumberTextBuffer FormatNumber(long double value, char decimalSeparator) {
    NumberTextBuffer buffer;
    TextWriter out(buffer);
    if (std::isnan(value)) {
        out.Put("NAN");
        return buffer;
    }
    if (std::isinf(value)) {
        out.Put(value < 0 ? "-INF" : "INF");
        return buffer;
    }
    // Zero, and anything too small to be a normal extended value, reads as plain zero.
    if (!(std::fabs(value) >= LDBL_MIN)) {
        out.Put('0');
        return buffer;
    }

    const DecimalDigits rounded = RoundToFifteenDigits(std::fabs(value));
    char digits[15];
    std::uint64_t rest = rounded.Digits;
    for (int i = 14; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    int count = 15;
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }
    const std::string_view significant(digits, static_cast<std::size_t>(count));
    const int exponent = rounded.Exponent;

    if (value < 0) {
        out.Put('-');
    }
    if (exponent > 15 || exponent < -3) {
        out.Put(significant[0]);
        if (count > 1) {
            out.Put(decimalSeparator);
            out.Put(significant.substr(1));
        }
        out.Put('E');
        out.PutInteger(exponent - 1);
    } else if (exponent > 0) {
        for (int i = 0; i < exponent; ++i) {
            out.Put(i < count ? significant[static_cast<std::size_t>(i)] : '0');
        }
        if (count > exponent) {
            out.Put(decimalSeparator);
            out.Put(significant.substr(static_cast<std::size_t>(exponent)));
        }
    } else {
        out.Put('0');
        out.Put(decimalSeparator);
        for (int i = 0; i < -exponent; ++i) {
            out.Put('0');
        }
        out.Put(significant);
    }
    return buffer;
}

std::string NumberToText(long double value, char decimalSeparator) {
    return std::string(FormatNumber(value, decimalSeparator).View());
}

}  // namespace kestrix::core
