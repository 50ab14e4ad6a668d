// SPDX-License-Identifier: MIT

#include <filesystem>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/desktop_sound.h"
#include "app/run_kestrix.h"
#include "app/sound_module.h"
#include "app/window_system.h"
#include "platform/sound/deferred_sound_player.h"
#include "resources/sound_resources.h"

namespace {

// The sound module installed beside the program, when it may be trusted.
std::unique_ptr<kestrix::platform::SoundPlayer> LoadDesktopSound() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return nullptr;
    }
    return kestrix::app::LoadSoundModule(program.parent_path() / KESTRIX_SOUND_MODULE,
                                         kestrix::resources::FindSoundResource, std::cerr);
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
    // The sound stack is loaded on a thread of its own once the window is mapped and painting,
    // so that loading it never holds up putting the calculator on the screen, and the start cue,
    // asked for before, sounds as the window appears.
    using kestrix::platform::DeferredSoundPlayer;
    auto player =
        std::make_unique<DeferredSoundPlayer>(LoadDesktopSound, DeferredSoundPlayer::Making::OnGo);
    DeferredSoundPlayer& loader = *player;
    return kestrix::app::RunKestrix(argc, argv, std::move(player), [&loader] { loader.Go(); });
}
