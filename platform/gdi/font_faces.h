// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace kestrix::platform::gdi {

// The program asks for its fonts by their usual names; where the system lacks one of them, free
// faces with the same metrics (or close to them) stand in, in the order given: the second where
// the first is missing too.
struct FaceStandIn {
    std::string_view Requested;
    std::array<std::string_view, 2> StandIns;
};

inline constexpr std::array<FaceStandIn, 6> FaceStandIns = {{
    {"Courier New", {"Liberation Mono"}},
    {"Arial", {"Liberation Sans"}},
    // The windows' captions are laid out for the narrower system face, whose widths Liberation
    // Sans keeps; DejaVu Sans is as wide as the face it stands in for below.
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
    {"Verdana", {"DejaVu Sans", "Liberation Sans"}},
    // A console face should stay monospaced, and so should a font asked for without a name.
    {"Lucida Console", {"DejaVu Sans Mono", "Liberation Mono"}},
    {"", {"DejaVu Sans Mono", "Liberation Mono"}},
}};

// The stand-ins for a face name (compared without regard to case), first choice first; none for
// a face without stand-ins.
std::span<const std::string_view> StandInsFor(std::string_view face);

// Makes every Qt font that asks for one of these faces by name fall back to its stand-ins, so that
// widgets and windows get the same faces as the drawing layer. Needs the application object.
void RegisterFaceStandIns();

}  // namespace kestrix::platform::gdi
