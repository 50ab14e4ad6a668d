// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QEvent>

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

// The desktop's sound. The sound stack is loaded once the first window is being painted, so
// that loading it never holds up putting the calculator on the screen; the start cue, asked
// for before that, plays as soon as it is loaded.
class DesktopSound final : public QObject, public kestrix::platform::SoundPlayer {
public:
    DesktopSound() {
        if (QCoreApplication* application = QCoreApplication::instance()) {
            application->installEventFilter(this);
        } else {
            player_.Go();
        }
    }
    ~DesktopSound() override {
        if (QCoreApplication* application = QCoreApplication::instance()) {
            application->removeEventFilter(this);
        }
    }
    DesktopSound(const DesktopSound&) = delete;
    DesktopSound& operator=(const DesktopSound&) = delete;

    void PlayAsync(std::string_view name) override { player_.PlayAsync(name); }
    void PlaySync(std::string_view name) override { player_.PlaySync(name); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            QCoreApplication::instance()->removeEventFilter(this);
            // The window is mapped by now. The stack loads on a thread of its own while this
            // one paints, so that the start cue sounds as the window appears.
            player_.Go();
        }
        return false;
    }

private:
    kestrix::platform::DeferredSoundPlayer player_{
        LoadDesktopSound, kestrix::platform::DeferredSoundPlayer::Making::OnGo};
};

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
    return kestrix::app::RunKestrix(argc, argv, [] { return std::make_unique<DesktopSound>(); });
}
