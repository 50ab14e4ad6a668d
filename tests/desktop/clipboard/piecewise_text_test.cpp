// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/clipboard/x11_selection_reader.h"

namespace kestrix::desktop {
namespace {

// Atoms as a server might number them; only their sameness counts.
constexpr std::uint32_t Utf8 = 301;
constexpr std::uint32_t Latin1 = 31;

struct Piece {
    std::uint32_t Type;
    std::uint8_t Format;
    std::string Bytes;
};

struct Transfer {
    const char* Name;
    std::size_t MaxBytes;
    std::vector<Piece> Pieces;
    // How many pieces are taken before one is refused (all of them when none is).
    std::size_t Taken;
    std::string Joined;
};

TEST(PiecewiseText, JoinsPiecesOfOneTypeAndRefusesAnyOther) {
    const Transfer transfers[] = {
        {"one type",
         16,
         {{Utf8, 8, "d\xc3"}, {Utf8, 8, "\xa9j\xc3\xa0"}, {Utf8, 8, "!"}},
         3,
         "d\xc3\xa9j\xc3\xa0!"},
        // Read as the last piece's type, the UTF-8 half would turn into two Latin-1 letters.
        {"the type changes", 16, {{Utf8, 8, "\xc3"}, {Latin1, 8, "\xa9"}}, 1, "\xc3"},
        {"the type changes back", 16, {{Utf8, 8, "1"}, {Latin1, 8, "2"}, {Utf8, 8, "3"}}, 1, "1"},
        {"the format changes", 16, {{Utf8, 8, "12"}, {Utf8, 16, "34"}}, 1, "12"},
        {"up to the longest text", 4, {{Latin1, 8, "12"}, {Latin1, 8, "34"}}, 2, "1234"},
        {"one byte past it", 4, {{Latin1, 8, "12"}, {Latin1, 8, "345"}}, 1, "12"},
    };
    for (const Transfer& transfer : transfers) {
        SCOPED_TRACE(transfer.Name);
        PiecewiseText text(transfer.MaxBytes);
        std::size_t taken = 0;
        for (const Piece& piece : transfer.Pieces) {
            if (!text.Add(piece.Type, piece.Format, piece.Bytes)) {
                break;
            }
            ++taken;
        }
        EXPECT_EQ(taken, transfer.Taken);
        EXPECT_EQ(text.Take(), transfer.Joined);
    }
}

}  // namespace
}  // namespace kestrix::desktop
