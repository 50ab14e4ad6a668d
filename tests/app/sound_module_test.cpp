// SPDX-License-Identifier: MIT
#include "app/sound_module.h"

#include <dlfcn.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <variant>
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
    explicit ScratchFolder(fs::path path, fs::perms mode = fs::perms(0755))
        : path_(std::move(path)) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        fs::permissions(path_, mode);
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

// Under /tmp, where any local user may make a folder of their own, and every account may trust
// the folders above it, wherever the build tree is and whoever may write to it.
fs::path Scratch(const std::string& name) {
    return fs::path("/tmp") / (name + "-" + std::to_string(getpid()));
}

// <base>/lib/kestrix/kestrix_sound.so, laid out as an install is, for the cases to spoil.
fs::path MakeModuleTree(const fs::path& base, const fs::path& from = KESTRIX_SOUND_MODULE_FILE) {
    const fs::path folder = base / "lib" / "kestrix";
    fs::create_directories(folder);
    fs::permissions(base / "lib", fs::perms(0755));
    fs::permissions(folder, fs::perms(0755));
    const fs::path module = folder / "kestrix_sound.so";
    fs::copy_file(from, module, fs::copy_options::overwrite_existing);
    fs::permissions(module, fs::perms(0644));
    return module;
}

void Own(const fs::path& path, uid_t user, gid_t group) {
    ASSERT_EQ(lchown(path.c_str(), user, group), 0) << path;
}

// An account as the password database has it.
struct Account {
    uid_t Uid;
    gid_t Gid;
    std::string Name;
};

// The accounts on this machine that the rows need.
struct Accounts {
    uid_t User = getuid();
    gid_t UserGroup = getgid();
    std::string UserGroupName;
    // Whether the user's primary group is theirs alone.
    bool UserGroupPrivate = false;
    // Another account with a group of its own to chown to (root can), if there is one.
    std::optional<Account> Other;
    // An account whose primary group another account has too, if this machine has one.
    std::optional<Account> SharingPrimary;

    Accounts() {
        std::map<gid_t, std::vector<Account>> byGroup;
        setpwent();
        while (const passwd* entry = getpwent()) {
            byGroup[entry->pw_gid].push_back({entry->pw_uid, entry->pw_gid, entry->pw_name});
        }
        endpwent();
        const group* own = getgrgid(UserGroup);
        UserGroupName = own != nullptr ? own->gr_name : std::to_string(UserGroup);
        UserGroupPrivate = own != nullptr && (own->gr_mem == nullptr || *own->gr_mem == nullptr);
        for (const Account& account : byGroup[UserGroup]) {
            UserGroupPrivate = UserGroupPrivate && account.Uid == User;
        }
        for (const auto& [gid, accounts] : byGroup) {
            for (const Account& account : accounts) {
                if (!Other && account.Uid != User && gid != UserGroup && account.Uid != 0) {
                    Other = account;
                }
            }
            const group* shared = getgrgid(gid);
            if (!SharingPrimary && accounts.size() > 1 && accounts[0].Uid != 0 &&
                shared != nullptr && (shared->gr_mem == nullptr || *shared->gr_mem == nullptr)) {
                SharingPrimary = accounts[0];
            }
        }
    }
};

// What a row checks: the path, for whom, and the start of the reason given (nothing: trusted).
struct Built {
    fs::path Checked;
    uid_t For;
    std::optional<std::string> Why;
};
using Outcome = std::variant<Built, std::string>;  // or why the row cannot be built here

struct TrustRow {
    const char* Name;
    // Spoils the tree around `module`, under a folder of the user's; gives what to check, or why
    // the row cannot be made for the running user.
    std::function<Outcome(const fs::path& module, const Accounts& accounts)> Build;
};

void PrintTo(const TrustRow& row, std::ostream* out) {
    *out << row.Name;
}

fs::path Folder(const fs::path& module) {
    return module.parent_path();
}

const std::vector<TrustRow> TrustRows{
    {"writable by the user alone",
     [](const fs::path& m, const Accounts& a) -> Outcome { return Built{m, a.User, {}}; }},
    {"a module anyone may write",
     [](const fs::path& m, const Accounts& a) -> Outcome {
         fs::permissions(m, fs::perms(0646));
         return Built{m, a.User, m.string() + " is writable by anyone"};
     }},
    {"a folder anyone may write, without the sticky bit",
     [](const fs::path& m, const Accounts& a) -> Outcome {
         fs::permissions(Folder(m), fs::perms(0777));
         return Built{m, a.User, Folder(m).string() + " is writable by anyone"};
     }},
    {"a folder of root's that anyone may write, sticky as /tmp",
     [](const fs::path& m, const Accounts& a) -> Outcome {
         if (a.User != 0) {
             return "only root can make a folder of root's";
         }
         fs::permissions(Folder(m), fs::perms(01777));
         return Built{m, a.User, {}};
     }},
    {"a sticky folder that anyone may write, of the user's own",
     [](const fs::path& m, const Accounts& a) -> Outcome {
         fs::permissions(Folder(m), fs::perms(01777));
         if (a.User == 0) {
             if (!a.Other) {
                 return "this machine has no account but root's";
             }
             // Checked for another account, whose folder it is.
             Own(m.parent_path().parent_path().parent_path(), a.Other->Uid, 0);
             Own(m.parent_path().parent_path(), a.Other->Uid, 0);
             Own(Folder(m), a.Other->Uid, a.Other->Gid);
             Own(m, a.Other->Uid, a.Other->Gid);
             return Built{m, a.Other->Uid, Folder(m).string() + " is writable by anyone"};
         }
         return Built{m, a.User, Folder(m).string() + " is writable by anyone"};
     }},
    {"a folder and module that the user's private group may write",
     [](const fs::path& m, const Accounts& a) -> Outcome {
         if (!a.UserGroupPrivate) {
             return "the user's group " + a.UserGroupName + " is not theirs alone on this machine";
         }
         for (const fs::path& p : {Folder(m).parent_path(), Folder(m)}) {
             Own(p, a.User, a.UserGroup);
             fs::permissions(p, fs::perms(02775));
         }
         Own(m, a.User, a.UserGroup);
         fs::permissions(m, fs::perms(0664));
         return Built{m, a.User, {}};
     }},
    {"a folder that a group the user is not in may write",
     [](const fs::path& m, const Accounts& a) -> Outcome {
         if (a.User != 0 || !a.Other) {
             return "only root can give a folder to another account's group";
         }
         Own(Folder(m), a.User, a.Other->Gid);
         fs::permissions(Folder(m), fs::perms(0775));
         return Built{m, a.User, Folder(m).string() + " is writable by the group "};
     }},
    {"a folder that the user's group may write, the primary group of another account too",
     [](const fs::path& m, const Accounts& a) -> Outcome {
         if (a.User != 0 || !a.SharingPrimary) {
             return a.User != 0 ? "only root can check for two accounts that share a group"
                                : "no two accounts on this machine share a primary group";
         }
         const Account& owner = *a.SharingPrimary;
         for (const fs::path& p :
              {Folder(m).parent_path().parent_path(), Folder(m).parent_path(), Folder(m), m}) {
             Own(p, owner.Uid, owner.Gid);
         }
         fs::permissions(Folder(m), fs::perms(0775));
         const group* shared = getgrgid(owner.Gid);
         return Built{m, owner.Uid,
                      Folder(m).string() + " is writable by the group " + shared->gr_name +
                          ", the primary group of "};
     }},
    {"a module of another account",
     [](const fs::path& m, const Accounts& a) -> Outcome {
         if (a.User != 0 || !a.Other) {
             return "only root can give a file to another account";
         }
         Own(m, a.Other->Uid, a.Other->Gid);
         return Built{m, a.User, m.string() + " belongs to another user"};
     }},
    {"a folder of a user id that no account has",
     [](const fs::path& m, const Accounts& a) -> Outcome {
         if (a.User != 0) {
             return "only root can give a folder away";
         }
         uid_t unused = 40000;
         while (getpwuid(unused) != nullptr) {
             ++unused;
         }
         Own(Folder(m), unused, unused);
         return Built{m, a.User, Folder(m).string() + " belongs to another user"};
     }},
    {"no module",
     [](const fs::path& m, const Accounts& a) -> Outcome {
         return Built{Folder(m) / "missing.so", a.User,
                      (Folder(m) / "missing.so").string() + " cannot be found"};
     }},
};

class SoundModuleTrust : public testing::TestWithParam<TrustRow> {};

TEST_P(SoundModuleTrust, IsTrustedOnlyWhenNobodyElseCanChangeIt) {
    const Accounts accounts;
    const ScratchFolder scratch(Scratch("kestrix-trust"));
    if (const auto why = WhyNotTrusted(scratch.Path(), accounts.User)) {
        GTEST_SKIP() << "the scratch folder under /tmp is not trusted: " << *why;
    }
    const ScratchFolder base(scratch.Path() / "base");
    const Outcome built = GetParam().Build(MakeModuleTree(base.Path()), accounts);
    if (const auto* cannot = std::get_if<std::string>(&built)) {
        GTEST_SKIP() << "cannot be built for this user: " << *cannot;
    }
    const Built& row = std::get<Built>(built);
    const std::optional<std::string> why = WhyNotTrusted(row.Checked, row.For);
    if (row.Why) {
        ASSERT_TRUE(why.has_value());
        EXPECT_TRUE(why->starts_with(*row.Why)) << *why;
    } else {
        EXPECT_EQ(why, std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SoundModuleTrust, testing::ValuesIn(TrustRows),
                         [](const testing::TestParamInfo<TrustRow>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.Name)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// Where people try things: a folder of the user's own under /tmp passes, as /tmp is root's and
// sticky; one that anyone may write does not, and neither does a link into it.
TEST(SoundModule, TrustsTheUsersOwnFolderUnderTmpOnly) {
    struct stat tmp{};
    ASSERT_EQ(stat("/tmp", &tmp), 0);
    if (tmp.st_uid != 0 || (tmp.st_mode & 07777) != 01777) {
        GTEST_SKIP() << "/tmp is not root's sticky folder here";
    }
    const ScratchFolder own(Scratch("kestrix-own"));
    EXPECT_EQ(WhyNotTrusted(MakeModuleTree(own.Path()), getuid()), std::nullopt);
    const ScratchFolder open(Scratch("kestrix-open"), fs::perms(0777));
    const fs::path planted = MakeModuleTree(open.Path());
    const std::string why = open.Path().string() + " is writable by anyone";
    EXPECT_EQ(WhyNotTrusted(planted, getuid()), why);
    const fs::path link = own.Path() / "link.so";
    fs::create_symlink(planted, link);
    EXPECT_EQ(WhyNotTrusted(link, getuid()), why);
}

// A read-only mount (a Flatpak's or AppImage's image) is trusted whatever owner and modes its
// files show. The mount is made in a child of the test with a mount namespace of its own, so
// nothing outside sees it.
TEST(SoundModule, TrustsAnythingOnAReadOnlyMount) {
    if (getuid() != 0) {
        // A user namespace would not do: the folders above the mount would show no owner there.
        GTEST_SKIP() << "only root can make a read-only mount for the test";
    }
    const ScratchFolder scratch(Scratch("kestrix-readonly"));
    const fs::path mountPoint = scratch.Path() / "image";
    fs::create_directory(mountPoint);
    int result[2];
    ASSERT_EQ(pipe(result), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(result[0]);
        const uid_t user = getuid();
        const auto report = [&](const std::string& what) {
            (void)!write(result[1], what.data(), what.size());
            _exit(0);
        };
        if (unshare(CLONE_NEWNS) != 0) {
            report("skip: no mount namespace: " + std::string(strerror(errno)));
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("kestrix-image", mountPoint.c_str(), "tmpfs", 0, "mode=0777") != 0) {
            report("skip: cannot mount: " + std::string(strerror(errno)));
        }
        const fs::path module = MakeModuleTree(mountPoint);
        // Owned by another account and writable by anyone, it would be refused anywhere else.
        fs::permissions(module.parent_path(), fs::perms(0777));
        (void)!lchown(module.parent_path().c_str(), 65534, 65534);
        (void)!lchown(module.c_str(), 65534, 65534);
        const std::string writable = WhyNotTrusted(module, user).value_or("trusted");
        if (mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            report("skip: cannot make the mount read-only: " + std::string(strerror(errno)));
        }
        report(writable + "|" + WhyNotTrusted(module, user).value_or("trusted"));
    }
    close(result[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = read(result[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(got));
    }
    close(result[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    if (said.starts_with("skip: ")) {
        GTEST_SKIP() << said.substr(6);
    }
    const auto bar = said.find('|');
    ASSERT_NE(bar, std::string::npos) << said;
    EXPECT_NE(said.substr(0, bar), "trusted") << "while the mount could be written";
    EXPECT_EQ(said.substr(bar + 1), "trusted");
}

// A module whose constructor, were it ever run, would leave a mark.
class MarkFile {
public:
    explicit MarkFile(fs::path path) : path_(std::move(path)) {
        setenv("KESTRIX_TEST_MARK", path_.c_str(), 1);
    }
    ~MarkFile() { unsetenv("KESTRIX_TEST_MARK"); }
    MarkFile(const MarkFile&) = delete;
    MarkFile& operator=(const MarkFile&) = delete;

    bool Left() const { return fs::exists(path_); }

private:
    fs::path path_;
};

void Truncate(const fs::path& module, std::uintmax_t size) {
    fs::resize_file(module, size);
}

struct LoadCase {
    const char* Name;
    // Makes the module under the given folder of the user's (or elsewhere); gives its path.
    std::function<fs::path(const fs::path& folder)> Make;
    bool Loads;
    // What the one line on standard error says, or nothing when it stays quiet.
    std::optional<std::string> Says;
};

TEST(SoundModule, LoadsOnlyATrustedWholeModuleOfThisVersionWithoutRunningAnyOther) {
    const ScratchFolder shared(Scratch("kestrix-copied"), fs::perms(0777));
    const std::vector<LoadCase> cases{
        {"the module built with the program",
         [](const fs::path&) -> fs::path { return KESTRIX_SOUND_MODULE_FILE; }, true, std::nullopt},
        {"no module at all", [](const fs::path& f) { return f / "no-such-module.so"; }, false,
         std::nullopt},
        {"a module from before the interface had a version note",
         [](const fs::path& f) { return MakeModuleTree(f, KESTRIX_UNVERSIONED_MODULE_FILE); },
         false, "it was built for another version of the program"},
        {"a module of another interface",
         [](const fs::path& f) { return MakeModuleTree(f, KESTRIX_OTHER_VERSION_MODULE_FILE); },
         false, "it was built for another version of the program"},
        {"a module cut short after its headers",
         [](const fs::path& f) {
             const fs::path m = MakeModuleTree(f);
             // Past the headers, within the first segment: each later one starts a page on at
             // least.
             Truncate(m, 4096);
             return m;
         },
         false, "it is cut short"},
        {"a module cut short within its first header",
         [](const fs::path& f) {
             const fs::path m = MakeModuleTree(f);
             Truncate(m, 40);
             return m;
         },
         false, "it is not a library for this program"},
        {"text where the module belongs",
         [](const fs::path& f) {
             const fs::path m = MakeModuleTree(f);
             std::ofstream(m) << "not a library\n";
             return m;
         },
         false, "it is not a library for this program"},
        {"a folder where the module belongs",
         [](const fs::path& f) {
             const fs::path m = MakeModuleTree(f);
             fs::remove(m);
             fs::create_directory(m);
             return m;
         },
         false, "it is not a file"},
        {"the right module in a folder anyone can write to",
         [&shared](const fs::path&) { return MakeModuleTree(shared.Path()); }, false,
         "is writable by anyone"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const ScratchFolder scratch(Scratch("kestrix-load"));
        const MarkFile mark(scratch.Path() / "mark");
        const fs::path module = c.Make(scratch.Path());
        std::ostringstream err;
        const std::unique_ptr<desktop::SoundPlayer> player = LoadSoundModule(module, NoSounds, err);
        EXPECT_EQ(player != nullptr, c.Loads);
        EXPECT_FALSE(mark.Left()) << "the module's code ran";
        if (c.Says) {
            const std::string line = err.str();
            EXPECT_NE(line.find(*c.Says), std::string::npos) << line;
            EXPECT_NE(line.find(module.string()), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
        } else {
            EXPECT_EQ(err.str(), "");
        }
    }
    // The mark is left whenever that module's code runs at all.
    const ScratchFolder scratch(Scratch("kestrix-mark"));
    const MarkFile mark(scratch.Path() / "mark");
    void* loaded = dlopen(KESTRIX_OTHER_VERSION_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(loaded, nullptr) << dlerror();
    EXPECT_TRUE(mark.Left());
    dlclose(loaded);
}

// The module's link is swapped for one to another user's library once the checks are done:
// what was checked is what is loaded, and the other library never runs.
TEST(SoundModule, LoadsTheFileThatWasCheckedEvenWhenItsLinkIsSwapped) {
    const ScratchFolder scratch(Scratch("kestrix-swap"));
    const ScratchFolder shared(Scratch("kestrix-planted"), fs::perms(0777));
    const MarkFile mark(scratch.Path() / "mark");
    const fs::path real = MakeModuleTree(scratch.Path() / "real");
    const fs::path planted = MakeModuleTree(shared.Path(), KESTRIX_OTHER_VERSION_MODULE_FILE);
    const fs::path link = scratch.Path() / "kestrix_sound.so";
    fs::create_symlink(real, link);
    std::ostringstream err;
    const std::unique_ptr<desktop::SoundPlayer> player = LoadSoundModule(link, NoSounds, err, [&] {
        fs::remove(link);
        fs::create_symlink(planted, link);
    });
    EXPECT_NE(player, nullptr) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(mark.Left()) << "the swapped-in library ran";
    std::ifstream maps("/proc/self/maps");
    const std::string mapped((std::istreambuf_iterator<char>(maps)), {});
    EXPECT_NE(mapped.find(real.string()), std::string::npos) << mapped;
    EXPECT_EQ(mapped.find(planted.string()), std::string::npos);
}

}  // namespace
}  // namespace kestrix::app
