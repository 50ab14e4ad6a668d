// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestrix::core {

// Sound cues by number: the value is the cue number the main window's Beeper plays.
enum class Cue : std::uint8_t { RSTART = 0, RCLICK, RTICK, RPOP, RSTRUM, REXIT, RAIR };

struct CueSound {
    Cue Number;
    // The embedded sound it plays.
    std::string_view Name;
};

// Every cue once, at the index of its number.
inline constexpr std::array<CueSound, 7> CueSounds = {{
    {Cue::RSTART, "RSTART"},
    {Cue::RCLICK, "RCLICK"},
    {Cue::RTICK, "RTICK"},
    {Cue::RPOP, "RPOP"},
    {Cue::RSTRUM, "RSTRUM"},
    {Cue::REXIT, "REXIT"},
    {Cue::RAIR, "RAIR"},
}};

constexpr bool EachCueAtItsNumber() {
    for (std::size_t i = 0; i < CueSounds.size(); ++i) {
        if (static_cast<std::size_t>(CueSounds[i].Number) != i) {
            return false;
        }
    }
    return true;
}
static_assert(EachCueAtItsNumber(), "the sound table follows the cue numbers");
static_assert(static_cast<std::size_t>(Cue::RAIR) + 1 == CueSounds.size(),
              "RAIR is the last cue and every cue has its sound");

constexpr std::uint32_t CueNumber(Cue cue) {
    return static_cast<std::uint32_t>(cue);
}

constexpr std::string_view CueName(Cue cue) {
    return CueSounds[static_cast<std::size_t>(cue)].Name;
}

}  // namespace kestrix::core
