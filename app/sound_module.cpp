// SPDX-License-Identifier: MIT
#include "app/sound_module.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <grp.h>
#include <link.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <ostream>
#include <system_error>
#include <utility>
#include <vector>

namespace kestrix::app {

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

namespace {

// The name through which a descriptor's file can be opened again, or loaded.
std::string ProcPath(const FileDescriptor& fd) {
    return "/proc/self/fd/" + std::to_string(fd.Get());
}

struct Account {
    std::string Name;
    gid_t Group = 0;
};

std::optional<Account> FindAccount(uid_t user) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    while (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    if (found == nullptr) {
        return std::nullopt;
    }
    return Account{found->pw_name, found->pw_gid};
}

// The group's name and its listed members; a group missing from the database has none.
std::pair<std::string, std::vector<std::string>> FindGroup(gid_t group) {
    std::vector<char> buffer(16384);
    struct group entry{};
    struct group* found = nullptr;
    while (getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    if (found == nullptr) {
        return {std::to_string(group), {}};
    }
    std::vector<std::string> members;
    for (char** member = found->gr_mem; member != nullptr && *member != nullptr; ++member) {
        members.emplace_back(*member);
    }
    return {found->gr_name, std::move(members)};
}

// Another account whose primary group this is, if any. The password database is walked as a
// whole, which its enumeration keeps in state of the process's own: one walk at a time.
std::optional<std::string> OtherAccountOfGroup(gid_t group, uid_t user) {
    static std::mutex walking;
    const std::lock_guard lock(walking);
    std::optional<std::string> other;
    std::vector<char> buffer(16384);
    setpwent();
    while (true) {
        passwd entry{};
        passwd* found = nullptr;
        const int error = getpwent_r(&entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || found == nullptr) {
            break;
        }
        if (found->pw_gid == group && found->pw_uid != user) {
            other = found->pw_name;
            break;
        }
    }
    endpwent();
    return other;
}

// Why a group that may write a folder or file gives others that power, or nothing when it is
// the user's own private group.
std::optional<std::string> WhyGroupIsShared(gid_t group, uid_t user) {
    const auto [name, members] = FindGroup(group);
    const std::string byGroup = " is writable by the group " + name;
    const std::optional<Account> account = FindAccount(user);
    if (!account) {
        return byGroup + ", and the user has no account to own it";
    }
    if (account->Group != group) {
        return byGroup + ", which is not " + account->Name + "'s own";
    }
    for (const std::string& member : members) {
        if (member != account->Name) {
            return byGroup + ", which " + member + " belongs to too";
        }
    }
    if (const auto other = OtherAccountOfGroup(group, user)) {
        return byGroup + ", the primary group of " + *other + " too";
    }
    return std::nullopt;
}

// Why a folder or file, examined through its descriptor, may have been changed by somebody other
// than root or the user, or nothing when it cannot.
std::optional<std::string> WhyNotSafe(const std::string& name, int fd, const struct stat& status,
                                      uid_t user) {
    struct statvfs mount{};
    if (fstatvfs(fd, &mount) == 0 && (mount.f_flag & ST_RDONLY) != 0) {
        return std::nullopt;
    }
    if (status.st_uid != 0 && status.st_uid != user) {
        return name + " belongs to another user";
    }
    if ((status.st_mode & S_IWOTH) != 0) {
        if (S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX) != 0 && status.st_uid == 0) {
            return std::nullopt;
        }
        return name + " is writable by anyone";
    }
    if ((status.st_mode & S_IWGRP) != 0) {
        if (auto why = WhyGroupIsShared(status.st_gid, user)) {
            return name + *why;
        }
    }
    return std::nullopt;
}

}  // namespace

std::variant<FileDescriptor, std::string> OpenTrusted(const std::filesystem::path& path,
                                                      uid_t user) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    if (error) {
        return path.string() + " cannot be found";
    }
    FileDescriptor step;
    std::filesystem::path name;
    for (const std::filesystem::path& part : real) {
        name /= part;
        FileDescriptor next(step.IsOpen()
                                ? openat(step.Get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC)
                                : open(part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status{};
        if (!next.IsOpen() || fstat(next.Get(), &status) != 0) {
            return name.string() + " cannot be examined";
        }
        // The links were resolved above: one here was put in since.
        if (S_ISLNK(status.st_mode)) {
            return name.string() + " changed while it was checked";
        }
        if (auto why = WhyNotSafe(name.string(), next.Get(), status, user)) {
            return std::move(*why);
        }
        if (name != real && !S_ISDIR(status.st_mode)) {
            return name.string() + " is not a folder";
        }
        step = std::move(next);
    }
    return step;
}

std::optional<std::string> WhyNotTrusted(const std::filesystem::path& path, uid_t user) {
    auto opened = OpenTrusted(path, user);
    if (auto* why = std::get_if<std::string>(&opened)) {
        return std::move(*why);
    }
    return std::nullopt;
}

namespace {

// Reads exactly `size` bytes at `offset`; false when the file holds fewer.
bool ReadAt(int fd, void* to, std::size_t size, std::uint64_t offset) {
    auto* bytes = static_cast<char*>(to);
    while (size > 0) {
        const ssize_t got = pread(fd, bytes, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

// Whether [offset, offset + size) lies within a file of `fileSize` bytes.
bool Within(std::uint64_t offset, std::uint64_t size, std::uint64_t fileSize) {
    return offset <= fileSize && size <= fileSize - offset;
}

// The interface version in a note segment, if the module's note is there.
std::optional<std::int32_t> VersionInNotes(const std::vector<char>& notes, std::uint64_t align) {
    const std::uint64_t padding = align == 8 ? 8 : 4;
    const auto padded = [padding](std::uint64_t size) {
        return (size + padding - 1) / padding * padding;
    };
    std::uint64_t at = 0;
    while (notes.size() - at >= sizeof(ElfW(Nhdr))) {
        ElfW(Nhdr) header{};
        std::memcpy(&header, notes.data() + at, sizeof header);
        const std::uint64_t name = at + sizeof header;
        if (!Within(name, padded(header.n_namesz), notes.size())) {
            break;
        }
        const std::uint64_t description = name + padded(header.n_namesz);
        if (!Within(description, header.n_descsz, notes.size())) {
            break;
        }
        if (header.n_type == SoundModuleNoteType &&
            std::string_view(notes.data() + name, header.n_namesz) == SoundModuleNoteName &&
            header.n_descsz == sizeof(std::int32_t)) {
            std::int32_t version = 0;
            std::memcpy(&version, notes.data() + description, sizeof version);
            return version;
        }
        at = description + padded(header.n_descsz);
        if (at > notes.size()) {
            break;
        }
    }
    return std::nullopt;
}

// Why the module in this file may not be loaded, read from the file alone: it is no library of
// this machine's kind, a segment the loader would map reaches past its end (the first touch of
// that page would kill the program), or it was built for another interface.
std::optional<std::string> WhyNotLoadable(int fd) {
    struct stat status{};
    if (fstat(fd, &status) != 0) {
        return "it cannot be read";
    }
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    ElfW(Ehdr) header{};
    if (!ReadAt(fd, &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
        header.e_type != ET_DYN || header.e_phentsize != sizeof(ElfW(Phdr))) {
        return "it is not a library for this program";
    }
    const std::uint64_t tableSize = std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr));
    if (!Within(header.e_phoff, tableSize, fileSize)) {
        return "it is cut short";
    }
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!ReadAt(fd, segments.data(), tableSize, header.e_phoff)) {
        return "it cannot be read";
    }
    std::optional<std::int32_t> version;
    for (const ElfW(Phdr) & segment : segments) {
        if ((segment.p_type == PT_LOAD || segment.p_type == PT_NOTE) &&
            !Within(segment.p_offset, segment.p_filesz, fileSize)) {
            return "it is cut short";
        }
        // A note segment of a valid module is a few dozen bytes; a huge one is no module's.
        if (segment.p_type == PT_NOTE && !version && segment.p_filesz <= 65536) {
            std::vector<char> notes(segment.p_filesz);
            if (!ReadAt(fd, notes.data(), notes.size(), segment.p_offset)) {
                return "it cannot be read";
            }
            version = VersionInNotes(notes, segment.p_align);
        }
    }
    if (version != SoundModuleInterface) {
        return "it was built for another version of the program";
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<desktop::SoundPlayer> LoadSoundModule(const std::filesystem::path& module,
                                                      SoundFinder find, std::ostream& err,
                                                      const std::function<void()>& checked) {
    std::error_code error;
    if (!std::filesystem::exists(module, error)) {
        return nullptr;
    }
    const auto refuse = [&err, &module](const std::string& why) {
        err << "kestrix: the sound module " << module.string() << " is not used (" << why
            << "); the cues are silent" << std::endl;
        return nullptr;
    };
    auto opened = OpenTrusted(module, getuid());
    if (const auto* why = std::get_if<std::string>(&opened)) {
        return refuse(*why);
    }
    const FileDescriptor& checkedFile = std::get<FileDescriptor>(opened);
    struct stat status{};
    if (fstat(checkedFile.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return refuse("it is not a file");
    }
    // The descriptor that was checked is opened again for reading, and the file is loaded through
    // it: whatever happens to the path meanwhile, this file is the one loaded.
    FileDescriptor file(open(ProcPath(checkedFile).c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) {
        return refuse("it cannot be read");
    }
    if (const auto why = WhyNotLoadable(file.Get())) {
        return refuse(*why);
    }
    if (checked) {
        checked();
    }
    void* handle = dlopen(ProcPath(file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return refuse("it does not load");
    }
    const auto make = reinterpret_cast<decltype(&kestrix_make_desktop_sound)>(
        dlsym(handle, "kestrix_make_desktop_sound"));
    if (make == nullptr) {
        dlclose(handle);
        return refuse("it was built for another version of the program");
    }
    // The dynamic loader knows what it has loaded by name. Kept open as long as the module stays
    // loaded, the descriptor's number is never given to another file, so its name never stands
    // for one that a later load would be given this module for.
    file.Release();
    return std::unique_ptr<desktop::SoundPlayer>(make(find));
}

}  // namespace kestrix::app
