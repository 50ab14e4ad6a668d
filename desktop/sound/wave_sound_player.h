// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "desktop/sound/audio_sink.h"
#include "desktop/sound/pcm_sound.h"
#include "desktop/sound/sound_player.h"
#include "desktop/threads.h"

namespace kestrix::desktop {

// Plays WAVE files found by name. Each file is decoded once, on a thread of its own, the first
// time it is asked for, and kept: the caller never waits on the decoder, and a file that the
// decoder chokes on holds up nothing but itself.
class WaveSoundPlayer final : public SoundPlayer {
public:
    // The WAVE file stored under a name; empty when there is none.
    using SoundLookup = std::function<std::span<const std::byte>(std::string_view name)>;
    using Decoder = std::function<std::optional<PcmSound>(std::span<const std::byte> file)>;

    // However slow the output is, a synchronous sound holds the caller no longer than its
    // length and this much more.
    static constexpr std::chrono::milliseconds SyncGrace{500};
    // A synchronous sound not decoded within this time is skipped.
    static constexpr std::chrono::milliseconds DecodeLimit{250};

    WaveSoundPlayer(SoundLookup lookup, AudioSink& sink);
    WaveSoundPlayer(SoundLookup lookup, AudioSink& sink, Decoder decoder);
    ~WaveSoundPlayer() override;
    WaveSoundPlayer(const WaveSoundPlayer&) = delete;
    WaveSoundPlayer& operator=(const WaveSoundPlayer&) = delete;

    void PlayAsync(std::string_view name) override;
    void PlaySync(std::string_view name) override;

    struct Shared;

private:
    // Cuts off the playing sound and has the named one started; returns its number.
    std::uint64_t Request(std::string_view name);

    std::shared_ptr<Shared> shared_;
    // Started with the first sound that is not decoded yet.
    std::optional<LeavableThread> decoder_;
};

}  // namespace kestrix::desktop
