// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace kestrix::desktop {

// Plays the program's own embedded WAVE sounds by resource name ("RSTART", "RPOP", ...).
// Failures are silent: a missing or undecodable sound, or no sound device, plays nothing.
// Players also come from the loadable sound module, so the type is one across the boundary.
class [[gnu::visibility("default")]] SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Stops this program's playing sound, starts the named one and returns at once.
    virtual void PlayAsync(std::string_view name) = 0;
    // Stops this program's playing sound, plays the named one and returns when it has ended.
    virtual void PlaySync(std::string_view name) = 0;
};

}  // namespace kestrix::desktop
