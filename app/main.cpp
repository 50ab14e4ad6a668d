// SPDX-License-Identifier: MIT
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/run_kestrix.h"
#include "app/window_system.h"
#include "platform/sound/qt_audio_sink.h"
#include "platform/sound/wave_sound_player.h"
#include "resources/sound_resources.h"

namespace {

// The desktop's audio output with the embedded sounds. The output opens on its own thread with
// the first cue, so the window never waits for the sound device.
class DesktopSound final : public kestrix::platform::SoundPlayer {
public:
    void PlayAsync(std::string_view name) override { player_.PlayAsync(name); }
    void PlaySync(std::string_view name) override { player_.PlaySync(name); }

private:
    kestrix::platform::QtAudioSink sink_;
    kestrix::platform::WaveSoundPlayer player_{kestrix::resources::FindSoundResource, sink_};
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
    kestrix::app::ChooseWindowSystem(commandLine);
    return kestrix::app::RunKestrix(argc, argv, [] { return std::make_unique<DesktopSound>(); });
}
