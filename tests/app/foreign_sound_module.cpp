// SPDX-License-Identifier: MIT
// A sound module as another version of the program left it: with the interface version given at
// build time, or with no version at all, as the modules made before the version note had one.
// Loading it runs its constructor, which leaves a mark (a file named by KESTRIX_TEST_MARK): the
// program must refuse it without loading it, and never ask it for a player.
#include <cstdlib>

#include "app/desktop_sound.h"
#include "tests/app/mark_on_load.h"

#ifdef FOREIGN_INTERFACE
KESTRIX_SOUND_MODULE_VERSION(FOREIGN_INTERFACE)
#endif

extern "C" __attribute__((visibility("default"))) kestrix::desktop::SoundPlayer*
kestrix_make_desktop_sound(kestrix::app::SoundFinder) {
    std::abort();
}
