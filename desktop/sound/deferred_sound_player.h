// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "desktop/sound/sound_player.h"
#include "desktop/threads.h"

namespace kestrix::desktop {

// Stands in for a player that is made on a thread of its own, so that loading the audio stack
// costs the program's start-up nothing: when the first sound is asked for, or, when told to
// hold back, once Go() is called (a synchronous sound does not wait for that). Sounds asked for
// before the player is there are not lost: the newest one plays as soon as it is.
class DeferredSoundPlayer final : public SoundPlayer {
public:
    // Makes the real player; null when sound cannot be had, and then every sound is silent.
    using Maker = std::function<std::unique_ptr<SoundPlayer>()>;

    // A synchronous sound waits this long at most for the player to be made.
    static constexpr std::chrono::milliseconds MakeLimit{500};

    enum class Making { OnFirstSound, OnGo };

    explicit DeferredSoundPlayer(Maker maker, Making making = Making::OnFirstSound);
    ~DeferredSoundPlayer() override;
    DeferredSoundPlayer(const DeferredSoundPlayer&) = delete;
    DeferredSoundPlayer& operator=(const DeferredSoundPlayer&) = delete;

    void PlayAsync(std::string_view name) override;
    void PlaySync(std::string_view name) override;

    // Lets the player be made now.
    void Go();

    struct Shared;

private:
    // Starts making the player, once. Called with the shared mutex held.
    void StartMaking();

    std::shared_ptr<Shared> shared_;
    bool mayMake_;
    std::optional<LeavableThread> maker_;
};

}  // namespace kestrix::desktop
