// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>

#include "platform/sound/sound_player.h"

namespace kestrix::platform {

// Stands in for a player that is made on a thread of its own when the first sound is asked for:
// loading the audio stack then costs the program's start-up nothing. Sounds asked for while it
// is being made are not lost: the newest one plays as soon as the player is there.
class DeferredSoundPlayer final : public SoundPlayer {
public:
    // Makes the real player; null when sound cannot be had, and then every sound is silent.
    using Maker = std::function<std::unique_ptr<SoundPlayer>()>;

    // A synchronous sound waits this long at most for the player to be made.
    static constexpr std::chrono::milliseconds MakeLimit{500};

    explicit DeferredSoundPlayer(Maker maker);
    ~DeferredSoundPlayer() override;
    DeferredSoundPlayer(const DeferredSoundPlayer&) = delete;
    DeferredSoundPlayer& operator=(const DeferredSoundPlayer&) = delete;

    void PlayAsync(std::string_view name) override;
    void PlaySync(std::string_view name) override;

    struct Shared;

private:
    // Starts making the player, once. Called with the shared mutex held.
    void StartMaking();

    std::shared_ptr<Shared> shared_;
    std::thread maker_;
};

}  // namespace kestrix::platform
