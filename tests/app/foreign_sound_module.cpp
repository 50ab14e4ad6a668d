// SPDX-License-Identifier: MIT
// A sound module as another version of the program left it: with the interface version given
// at build time, or with no version entry at all, as the modules made before it had one. The
// program must never ask it for a player.
#include <cstdlib>

#include "app/desktop_sound.h"

#ifdef FOREIGN_INTERFACE
extern "C" __attribute__((visibility("default"))) int kestrix_sound_interface_version() {
    return FOREIGN_INTERFACE;
}
#endif

extern "C" __attribute__((visibility("default"))) kestrix::platform::SoundPlayer*
kestrix_make_desktop_sound(kestrix::app::SoundFinder) {
    std::abort();
}
