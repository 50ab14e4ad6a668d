// SPDX-License-Identifier: MIT
#include "platform/sound/wave_sound_player.h"

#include <utility>

#include "platform/sound/wave_decoder.h"

namespace kestrix::platform {

WaveSoundPlayer::WaveSoundPlayer(SoundLookup lookup, AudioSink& sink)
    : lookup_(std::move(lookup)), sink_(sink) {}

void WaveSoundPlayer::PlayAsync(std::string_view name) {
    Start(name);
}

void WaveSoundPlayer::PlaySync(std::string_view name) {
    const auto started = std::chrono::steady_clock::now();
    if (const std::optional<std::chrono::microseconds> length = Start(name)) {
        sink_.WaitUntilEnded(started + *length + SyncGrace);
    }
}

std::optional<std::chrono::microseconds> WaveSoundPlayer::Start(std::string_view name) {
    // Whatever happens to the new sound, the old one ends here: one sound at a time.
    sink_.Stop();
    std::optional<PcmSound> sound = DecodeWave(lookup_(name));
    if (!sound) {
        return std::nullopt;
    }
    const std::chrono::microseconds length = sound->Length();
    sink_.Start(std::move(*sound));
    return length;
}

}  // namespace kestrix::platform
