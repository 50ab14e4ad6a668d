// SPDX-License-Identifier: MIT

#include <unistd.h>

#include <QCoreApplication>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/desktop_sound.h"
#include "app/run_kestrix.h"
#include "app/sound_module.h"
#include "app/window_system.h"
#include "desktop/sound/deferred_sound_player.h"
#include "resources/sound_resources.h"

namespace {

// The folder of the program's own file, or nothing when it cannot be told.
std::optional<std::filesystem::path> ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    return program.parent_path();
}

// The sound module installed beside the program, when it may be trusted.
std::unique_ptr<kestrix::desktop::SoundPlayer> LoadDesktopSound(
    const std::filesystem::path& programFolder) {
    return kestrix::app::LoadSoundModule(programFolder / KESTRIX_SOUND_MODULE,
                                         kestrix::resources::FindSoundResource, std::cerr);
}

// Qt looks for plugins in the program's own folder too, and loads them to ask what they offer:
// a copy of the program in a folder that others can write would run whatever they put beside
// it. That folder is searched only when it passes the rule the sound module does; the folders
// of QT_PLUGIN_PATH and Qt's own are kept. It must be left out before the application object
// exists, which loads the platform's plugins while it is made. Qt adds the folder as that object
// is made and then replays on top what was taken out of its first list of paths, so the folder is
// put into that first list (through QT_PLUGIN_PATH, for that moment alone) and taken out again.
void SearchPluginsOnlyWhereTrusted(const std::filesystem::path& programFolder) {
    if (!kestrix::app::WhyNotTrusted(programFolder, getuid())) {
        return;
    }
    const char* const given = std::getenv("QT_PLUGIN_PATH");
    const std::string kept = given != nullptr ? given : "";
    const std::string folder = programFolder.string();
    setenv("QT_PLUGIN_PATH", (kept + ":" + folder).c_str(), 1);
    QCoreApplication::removeLibraryPath(QString::fromStdString(folder));
    if (given != nullptr) {
        setenv("QT_PLUGIN_PATH", kept.c_str(), 1);
    } else {
        unsetenv("QT_PLUGIN_PATH");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Help, version and a mistyped option are answered before anything needs a display.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const kestrix::app::CommandLine commandLine = kestrix::app::ParseCommandLine(arguments);
    if (const auto status =
            kestrix::app::FinishEarly(commandLine, "kestrix", std::cout, std::cerr)) {
        return *status;
    }
    if (const auto status = kestrix::app::ChooseWindowSystem(commandLine, std::cerr)) {
        return *status;
    }
    const std::optional<std::filesystem::path> programFolder = ProgramFolder();
    if (programFolder) {
        SearchPluginsOnlyWhereTrusted(*programFolder);
    }
    // The sound stack is loaded on a thread of its own once the window is mapped and painting,
    // so that loading it never holds up putting the calculator on the screen, and the start cue,
    // asked for before, sounds as the window appears.
    using kestrix::desktop::DeferredSoundPlayer;
    auto player = std::make_unique<DeferredSoundPlayer>(
        [programFolder]() -> std::unique_ptr<kestrix::desktop::SoundPlayer> {
            return programFolder ? LoadDesktopSound(*programFolder) : nullptr;
        },
        DeferredSoundPlayer::Making::OnGo);
    DeferredSoundPlayer& loader = *player;
    return kestrix::app::RunKestrix(argc, argv, std::move(player), [&loader] { loader.Go(); });
}
