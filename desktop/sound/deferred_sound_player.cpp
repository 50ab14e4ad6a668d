// SPDX-License-Identifier: MIT
#include "desktop/sound/deferred_sound_player.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace kestrix::desktop {

// What the caller and the making thread share; the thread holds it too, so that a maker that
// never returns touches nothing that has gone.
struct DeferredSoundPlayer::Shared {
    explicit Shared(Maker maker) : Make(std::move(maker)) {}

    const Maker Make;
    std::mutex Mutex;
    std::condition_variable Changed;
    std::unique_ptr<SoundPlayer> Player;
    bool Made = false;
    bool Quit = false;
    // The newest sound asked for before the player was there.
    std::optional<std::string> Pending;

    void MakePlayer() {
        std::unique_ptr<SoundPlayer> player = Make();
        std::unique_lock lock(Mutex);
        if (!Quit) {
            Player = std::move(player);
            if (Player != nullptr && Pending) {
                Player->PlayAsync(*Pending);
            }
        }
        Pending.reset();
        Made = true;
        Changed.notify_all();
        lock.unlock();
        // Made too late to be used: it goes here, on this thread.
        player.reset();
    }
};

DeferredSoundPlayer::DeferredSoundPlayer(Maker maker, Making making)
    : shared_(std::make_shared<Shared>(std::move(maker))),
      mayMake_(making == Making::OnFirstSound) {}

DeferredSoundPlayer::~DeferredSoundPlayer() {
    {
        const std::lock_guard lock(shared_->Mutex);
        shared_->Quit = true;
    }
    if (maker_) {
        maker_->LeaveWithin(MakeLimit);
    }
    // Once Quit is set no player is handed over any more; the one made before goes here.
    std::unique_ptr<SoundPlayer> player;
    {
        const std::lock_guard lock(shared_->Mutex);
        player = std::move(shared_->Player);
    }
}

void DeferredSoundPlayer::Go() {
    const std::lock_guard lock(shared_->Mutex);
    mayMake_ = true;
    if (shared_->Pending) {
        StartMaking();
    }
}

void DeferredSoundPlayer::StartMaking() {
    if (!maker_) {
        maker_.emplace("kestrix-load", [shared = shared_] { shared->MakePlayer(); });
    }
}

void DeferredSoundPlayer::PlayAsync(std::string_view name) {
    const std::lock_guard lock(shared_->Mutex);
    if (mayMake_) {
        StartMaking();
    }
    if (!shared_->Made) {
        shared_->Pending = std::string(name);
    } else if (shared_->Player != nullptr) {
        shared_->Player->PlayAsync(name);
    }
}

void DeferredSoundPlayer::PlaySync(std::string_view name) {
    SoundPlayer* player = nullptr;
    {
        std::unique_lock lock(shared_->Mutex);
        StartMaking();
        // A sound asked for now replaces any still waiting for the player.
        shared_->Pending.reset();
        shared_->Changed.wait_for(lock, MakeLimit, [this] { return shared_->Made; });
        player = shared_->Player.get();
    }
    // Only this object's destructor lets go of the player once it is made.
    if (player != nullptr) {
        player->PlaySync(name);
    }
}

}  // namespace kestrix::desktop
