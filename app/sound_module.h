// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/desktop_sound.h"
#include "platform/sound/sound_player.h"

namespace kestrix::app {

// Why code at this path may have been put there by somebody other than root or the user, or
// nothing when it cannot: the file and every folder from the root down to it (symbolic links
// followed) must be owned by root or by the user and writable by no one else. A folder that
// anyone may write to, such as /tmp, lets any local user plant a file in it.
std::optional<std::string> WhyNotTrusted(const std::filesystem::path& path, uid_t user);

// The sound module's player of the found sounds, or null, and then every cue is silent: when
// the module is missing (quietly), or when it is not trusted, does not load or was built for
// another interface (with one line on err saying so). The module stays loaded to the end of
// the process: a thread left waiting on a hung sound server may still be running its code.
std::unique_ptr<platform::SoundPlayer> LoadSoundModule(const std::filesystem::path& module,
                                                       SoundFinder find, std::ostream& err);

}  // namespace kestrix::app
