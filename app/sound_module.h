// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "app/desktop_sound.h"
#include "desktop/sound/sound_player.h"

namespace kestrix::app {

// An open file descriptor, closed with its owner.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // Gives the descriptor up, open, to stay so to the end of the process.
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

// The file at `path`, opened (O_PATH) through the very folders that were examined, when nobody
// but root and the user can have put it there; otherwise why not. The path's links are resolved
// once; then each folder from the root down is opened without following links, from the one
// above it, and judged by what its descriptor shows, so a link swapped meanwhile is refused, not
// followed. A folder or file passes when it belongs to root or the user and nobody else can
// write it, and also when
// - anyone may write it, but it is a folder of root's with the sticky bit (as /tmp: nobody can
//   rename or remove what the user owns in it);
// - its group may write it, and that group is the user's own private group, with no other
//   member and no other account's primary group (the default for users on Debian 13);
// - it is on a read-only mount (a Flatpak's or AppImage's image): nobody can change it there.
std::variant<FileDescriptor, std::string> OpenTrusted(const std::filesystem::path& path,
                                                      uid_t user);

// Why code at this path may have been put there by somebody other than root or the user, or
// nothing when it cannot (the rule of OpenTrusted).
std::optional<std::string> WhyNotTrusted(const std::filesystem::path& path, uid_t user);

// The sound module's player of the found sounds, or null, and then every cue is silent: when
// the module is missing (quietly), or when it is not trusted, is damaged, was built for another
// interface or does not load (with one line on err saying so). Only the file that was checked is
// loaded, and none of a module's code runs before it has passed: its interface version is read
// from the file. `checked`, when given, runs between the check and the load (for tests). The
// module stays loaded to the end of the process: a thread left waiting on a hung sound server may
// still be running its code.
std::unique_ptr<desktop::SoundPlayer> LoadSoundModule(const std::filesystem::path& module,
                                                      SoundFinder find, std::ostream& err,
                                                      const std::function<void()>& checked = {});

}  // namespace kestrix::app
