// SPDX-License-Identifier: MIT
#include <memory>

#include "app/run_kestrix.h"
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
    return kestrix::app::RunKestrix(argc, argv, [] { return std::make_unique<DesktopSound>(); });
}
