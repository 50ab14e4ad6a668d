// SPDX-License-Identifier: MIT
#include "app/sound_module.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <system_error>

namespace kestrix::app {

std::optional<std::string> WhyNotTrusted(const std::filesystem::path& path, uid_t user) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    if (error) {
        return path.string() + " cannot be found";
    }
    std::filesystem::path step;
    for (const std::filesystem::path& part : real) {
        step /= part;
        struct stat status{};
        if (lstat(step.c_str(), &status) != 0) {
            return step.string() + " cannot be examined";
        }
        if (status.st_uid != 0 && status.st_uid != user) {
            return step.string() + " belongs to another user";
        }
        if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
            return step.string() + " is writable by others";
        }
    }
    return std::nullopt;
}

std::unique_ptr<platform::SoundPlayer> LoadSoundModule(const std::filesystem::path& module,
                                                       SoundFinder find, std::ostream& err) {
    std::error_code error;
    if (!std::filesystem::exists(module, error)) {
        return nullptr;
    }
    const auto refuse = [&err, &module](const std::string& why) {
        err << "kestrix: the sound module " << module.string() << " is not used (" << why
            << "); the cues are silent" << std::endl;
        return nullptr;
    };
    if (const auto why = WhyNotTrusted(module, getuid())) {
        return refuse(*why);
    }
    // The path checked, with its links resolved, is the path loaded: no one else can change
    // what it leads to.
    const std::filesystem::path real = std::filesystem::canonical(module, error);
    if (error) {
        return refuse("it cannot be found");
    }
    void* handle = dlopen(real.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return refuse("it does not load");
    }
    const auto version = reinterpret_cast<decltype(&kestrix_sound_interface_version)>(
        dlsym(handle, "kestrix_sound_interface_version"));
    const auto make = reinterpret_cast<decltype(&kestrix_make_desktop_sound)>(
        dlsym(handle, "kestrix_make_desktop_sound"));
    if (version == nullptr || version() != SoundModuleInterface || make == nullptr) {
        return refuse("it was built for another version of the program");
    }
    return std::unique_ptr<platform::SoundPlayer>(make(find));
}

}  // namespace kestrix::app
