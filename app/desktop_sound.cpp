// SPDX-License-Identifier: MIT
// The sound module: the decoder and the sound server's client, with the libraries they bring,
// loaded by the program once its window is on its way, so that start-up does not wait for them.
#include "app/desktop_sound.h"

#include "desktop/sound/pulse_audio_sink.h"
#include "desktop/sound/wave_sound_player.h"

namespace {

// The found sounds, decoded and played on the desktop's sound server.
class SoundServerPlayer final : public kestrix::desktop::SoundPlayer {
public:
    explicit SoundServerPlayer(kestrix::app::SoundFinder find) : player_(find, sink_) {}

    void PlayAsync(std::string_view name) override { player_.PlayAsync(name); }
    void PlaySync(std::string_view name) override { player_.PlaySync(name); }

private:
    // The sink outlives the player, which uses it to the last.
    kestrix::desktop::PulseAudioSink sink_;
    kestrix::desktop::WaveSoundPlayer player_;
};

}  // namespace

KESTRIX_SOUND_MODULE_VERSION(kestrix::app::SoundModuleInterface)

extern "C" __attribute__((visibility("default"))) kestrix::desktop::SoundPlayer*
kestrix_make_desktop_sound(kestrix::app::SoundFinder find) {
    return new SoundServerPlayer(find);
}
