// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace kestrix::resources {

// The WAVE file embedded under a sound's name ("RSTART", "RPOP", ...), read in place from the
// executable. Names are matched without regard to case, as resource names are; a name that is
// not one of ours gives an empty span.
std::span<const std::byte> FindSoundResource(std::string_view name);

}  // namespace kestrix::resources
