// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "platform/sound/audio_sink.h"
#include "platform/sound/sound_player.h"

namespace kestrix::platform {

// Plays WAVE files found by name, decoding each one every time it is played.
class WaveSoundPlayer final : public SoundPlayer {
public:
    // The WAVE file stored under a name; empty when there is none.
    using SoundLookup = std::function<std::span<const std::byte>(std::string_view name)>;

    // However slow the output is, a synchronous sound holds the caller no longer than its
    // length and this much more.
    static constexpr std::chrono::milliseconds SyncGrace{500};

    WaveSoundPlayer(SoundLookup lookup, AudioSink& sink);

    void PlayAsync(std::string_view name) override;
    void PlaySync(std::string_view name) override;

private:
    // Cuts off the playing sound and starts the named one; returns its length, or nothing when
    // it cannot be played.
    std::optional<std::chrono::microseconds> Start(std::string_view name);

    SoundLookup lookup_;
    AudioSink& sink_;
};

}  // namespace kestrix::platform
