// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

namespace kestrix::platform::gdi {

// The program asks for its fonts by their usual names; where the system lacks one of them, a
// free face with the same metrics (or close to them) stands in.
struct FaceStandIn {
    std::string_view Requested;
    std::string_view StandIn;
};

inline constexpr std::array<FaceStandIn, 5> FaceStandIns = {{
    {"Courier New", "Liberation Mono"},
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Verdana", "DejaVu Sans"},
    // A console face should stay monospaced.
    {"Lucida Console", "DejaVu Sans Mono"},
}};

// The stand-in for a face name (compared without regard to case), or the name itself.
std::string_view StandInFor(std::string_view face);

// Makes every Qt font that asks for one of these faces by name fall back to its stand-in, so that
// widgets and windows get the same faces as the drawing layer. Needs the application object.
void RegisterFaceStandIns();

}  // namespace kestrix::platform::gdi
