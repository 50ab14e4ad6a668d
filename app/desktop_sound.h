// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "desktop/sound/sound_player.h"

namespace kestrix::app {

// Finds an embedded WAVE file by name (empty when there is none).
using SoundFinder = std::span<const std::byte> (*)(std::string_view name);

// The version of the interface between the program and its sound module: the entry below, what
// it takes and gives, and how the version itself is found. A change to any of them takes a new
// number, so that a module left by an older install is never called with what it does not expect.
inline constexpr std::int32_t SoundModuleInterface = 3;

// The interface version a module was built for, kept in an ELF note of its own, so that the
// program reads it from the file before any of the module's code can run. The note's name and
// type, as the program looks for them; the name counts its terminating NUL, as ELF notes do.
inline constexpr std::uint32_t SoundModuleNoteType = 1;
inline constexpr std::string_view SoundModuleNoteName{"Kestrix", 8};
struct SoundModuleNote {
    std::uint32_t NameSize = sizeof(Name);
    std::uint32_t DescriptionSize = sizeof(Version);
    std::uint32_t Type = SoundModuleNoteType;
    char Name[SoundModuleNoteName.size()] = "Kestrix";
    std::int32_t Version = 0;
};

}  // namespace kestrix::app

// Records the interface version in the module built with it. The linker gathers the sections
// whose names begin with .note into the program headers' note segments, where the program finds it.
#define KESTRIX_SOUND_MODULE_VERSION(version)                                              \
    [[gnu::section(".note.kestrix.interface"), gnu::used,                                  \
      gnu::aligned(4)]] static const kestrix::app::SoundModuleNote kestrixSoundModuleNote{ \
        .Version = (version)};

// The loadable sound module's entry: a player of the found sounds on the desktop's sound server.
// The caller owns what it returns.
extern "C" kestrix::desktop::SoundPlayer* kestrix_make_desktop_sound(
    kestrix::app::SoundFinder find);
