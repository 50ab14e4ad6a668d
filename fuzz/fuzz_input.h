// SPDX-License-Identifier: MIT
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kestrix::fuzz {

// Reads a fuzz input as a stream of values. Past the end every value is 0 and every text empty,
// so any input, however short, is a whole call.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

    // A 32-bit value. A leading byte picks its kind, so that small numbers, the extremes where
    // sums overflow and whole random words all come up often.
    std::int32_t Int() {
        static constexpr std::int32_t Extremes[] = {
            INT_MIN, INT_MAX, INT_MIN + 1,   INT_MAX - 1,    -1,      0,       1,
            1 << 16, 1 << 27, (1 << 27) + 1, -(1 << 27) - 1, 1 << 29, 1 << 30, -(1 << 30),
        };
        const std::uint8_t kind = Byte();
        switch (kind % 4) {
            case 0:
                return static_cast<std::int8_t>(Byte());
            case 1:
                return static_cast<std::int16_t>(Byte() | (Byte() << 8));
            case 2: {
                std::uint32_t word = 0;
                for (int i = 0; i < 4; ++i) {
                    word |= std::uint32_t{Byte()} << (8 * i);
                }
                std::int32_t value;
                std::memcpy(&value, &word, sizeof value);
                return value;
            }
            default:
                return Extremes[(kind / 4) % std::size(Extremes)];
        }
    }

    // A text of up to `limit` bytes, its length given by the next byte.
    std::string_view ShortText(std::size_t limit) { return Take(Byte() % (limit + 1)); }

    // Everything not read yet.
    std::string_view Rest() { return Take(size_ - at_); }

private:
    std::string_view Take(std::size_t count) {
        const std::size_t taken = count < size_ - at_ ? count : size_ - at_;
        const std::string_view text(reinterpret_cast<const char*>(data_ + at_), taken);
        at_ += taken;
        return text;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace kestrix::fuzz
