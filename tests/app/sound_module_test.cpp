// SPDX-License-Identifier: MIT
#include "app/sound_module.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kestrix::app {
namespace {

namespace fs = std::filesystem;

std::span<const std::byte> NoSounds(std::string_view) {
    return {};
}

// A folder of the test's own, removed with everything in it at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(fs::path path) : path_(std::move(path)) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        fs::permissions(path_, fs::perms(0755));
    }
    ~ScratchFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Somewhere only root and this user can write: the build tree.
fs::path TrustedScratch(const std::string& name) {
    return fs::path(KESTRIX_TEST_BINARY_DIR) / (name + "-" + std::to_string(getpid()));
}

// Under /tmp, where any local user may create a folder.
fs::path SharedScratch(const std::string& name) {
    return fs::path("/tmp") / (name + "-" + std::to_string(getpid()));
}

// <base>/lib/kestrix/kestrix_sound.so, laid out as an install is, for the cases to spoil.
fs::path MakeModuleTree(const fs::path& base) {
    const fs::path folder = base / "lib" / "kestrix";
    fs::create_directories(folder);
    fs::permissions(base / "lib", fs::perms(0755));
    fs::permissions(folder, fs::perms(0755));
    const fs::path module = folder / "kestrix_sound.so";
    fs::copy_file(KESTRIX_SOUND_MODULE_FILE, module, fs::copy_options::overwrite_existing);
    fs::permissions(module, fs::perms(0644));
    return module;
}

struct TrustCase {
    const char* Name;
    // Spoils the tree around the module; returns the path to check.
    std::function<fs::path(const fs::path& module)> Spoil;
    // What the reason names, or nothing when the module may be loaded.
    std::optional<std::string> Reason;
};

TEST(SoundModule, IsTrustedOnlyWhenNobodyElseCanWriteItOrAFolderAboveIt) {
    const ScratchFolder shared(SharedScratch("kestrix-planted"));
    std::vector<TrustCase> cases{
        {"owned by the user, writable by the user alone", [](const fs::path& m) { return m; },
         std::nullopt},
        {"a module the group may write",
         [](const fs::path& m) {
             fs::permissions(m, fs::perms(0664));
             return m;
         },
         "kestrix_sound.so is writable by others"},
        {"a module anyone may write",
         [](const fs::path& m) {
             fs::permissions(m, fs::perms(0646));
             return m;
         },
         "kestrix_sound.so is writable by others"},
        {"a folder anyone may write to, sticky as /tmp",
         [](const fs::path& m) {
             fs::permissions(m.parent_path(), fs::perms(01777));
             return m;
         },
         "kestrix is writable by others"},
        {"a folder the group may write to",
         [](const fs::path& m) {
             fs::permissions(m.parent_path().parent_path(), fs::perms(0775));
             return m;
         },
         "lib is writable by others"},
        {"a module under /tmp, as a copied program finds one",
         [&shared](const fs::path&) { return MakeModuleTree(shared.Path()); },
         "/tmp is writable by others"},
        {"a link to a module under /tmp",
         [&shared](const fs::path& m) {
             fs::remove(m);
             fs::create_symlink(MakeModuleTree(shared.Path()), m);
             return m;
         },
         "/tmp is writable by others"},
        {"no module", [](const fs::path& m) { return m.parent_path() / "missing.so"; },
         "cannot be found"},
    };
    if (geteuid() == 0) {
        cases.push_back({"a module of another user",
                         [](const fs::path& m) {
                             EXPECT_EQ(chown(m.c_str(), 65534, 65534), 0);
                             return m;
                         },
                         "kestrix_sound.so belongs to another user"});
    }
    for (const TrustCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const ScratchFolder trusted(TrustedScratch("kestrix-trust"));
        ASSERT_EQ(WhyNotTrusted(trusted.Path(), getuid()), std::nullopt)
            << "the build tree must be writable by its owner alone for this test";
        const fs::path checked = c.Spoil(MakeModuleTree(trusted.Path()));
        const std::optional<std::string> why = WhyNotTrusted(checked, getuid());
        if (c.Reason) {
            ASSERT_TRUE(why.has_value());
            EXPECT_TRUE(why->ends_with(*c.Reason)) << *why;
        } else {
            EXPECT_EQ(why, std::nullopt);
        }
    }
}

struct LoadCase {
    const char* Name;
    fs::path Module;
    bool Loads;
    // What the one line on standard error says, or nothing when it stays quiet.
    std::optional<std::string> Says;
};

TEST(SoundModule, LoadsOnlyATrustedModuleOfThisVersion) {
    const ScratchFolder shared(SharedScratch("kestrix-copied"));
    const std::vector<LoadCase> cases{
        {"the module built with the program", KESTRIX_SOUND_MODULE_FILE, true, std::nullopt},
        {"no module at all", fs::path(KESTRIX_TEST_BINARY_DIR) / "no-such-module.so", false,
         std::nullopt},
        {"a module from before the interface had a version", KESTRIX_UNVERSIONED_MODULE_FILE, false,
         "it was built for another version of the program"},
        {"a module of another interface", KESTRIX_OTHER_VERSION_MODULE_FILE, false,
         "it was built for another version of the program"},
        {"the right module in a folder anyone can write to", MakeModuleTree(shared.Path()), false,
         "/tmp is writable by others"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::ostringstream err;
        const std::unique_ptr<platform::SoundPlayer> player =
            LoadSoundModule(c.Module, NoSounds, err);
        EXPECT_EQ(player != nullptr, c.Loads);
        if (c.Says) {
            const std::string line = err.str();
            EXPECT_NE(line.find(*c.Says), std::string::npos) << line;
            EXPECT_NE(line.find(c.Module.string()), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
        } else {
            EXPECT_EQ(err.str(), "");
        }
    }
}

}  // namespace
}  // namespace kestrix::app
