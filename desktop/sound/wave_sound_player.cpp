// SPDX-License-Identifier: MIT
#include "desktop/sound/wave_sound_player.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "desktop/sound/wave_decoder.h"
#include "desktop/threads.h"

namespace kestrix::desktop {

using Clock = std::chrono::steady_clock;

// What the caller and the decoding thread share. The thread holds it too: a decoder that never
// returns keeps its thread, and this, to the end of the process, and touches nothing else.
struct WaveSoundPlayer::Shared {
    Shared(SoundLookup lookup, Decoder decoder, AudioSink& sink)
        : Lookup(std::move(lookup)), Decode(std::move(decoder)), Sink(&sink) {}

    const SoundLookup Lookup;
    const Decoder Decode;

    std::mutex Mutex;
    std::condition_variable Changed;
    // Cleared when the player goes; the sink is only used under the mutex.
    AudioSink* Sink;
    bool Quit = false;
    // Decoded sounds by name; null for one that cannot be played.
    std::map<std::string, std::shared_ptr<const PcmSound>, std::less<>> Decoded;

    // Requests are numbered; only the newest may start a sound.
    std::uint64_t Newest = 0;
    std::string Waiting;  // the name the decoder is to take next, if any
    bool HasWaiting = false;
    // For the newest request: whether it has been settled, and the sound it started.
    bool Settled = false;
    std::shared_ptr<const PcmSound> Started;

    // Starts a decoded sound for the newest request. Called with the mutex held.
    void Settle(const std::shared_ptr<const PcmSound>& sound) {
        Settled = true;
        Started = sound;
        if (sound != nullptr && Sink != nullptr) {
            Sink->Start(sound);
        }
        Changed.notify_all();
    }

    void DecodeWhatIsAsked() {
        std::unique_lock lock(Mutex);
        while (true) {
            Changed.wait(lock, [this] { return Quit || HasWaiting; });
            if (Quit) {
                break;
            }
            const std::string name = std::exchange(Waiting, {});
            HasWaiting = false;
            const std::uint64_t request = Newest;
            std::shared_ptr<const PcmSound> sound;
            if (const auto found = Decoded.find(name); found != Decoded.end()) {
                sound = found->second;
            } else {
                lock.unlock();
                std::optional<PcmSound> pcm = Decode(Lookup(name));
                sound = pcm ? std::make_shared<const PcmSound>(std::move(*pcm)) : nullptr;
                lock.lock();
                Decoded.emplace(name, sound);
            }
            if (request == Newest && !Quit) {
                Settle(sound);
            }
        }
    }
};

WaveSoundPlayer::WaveSoundPlayer(SoundLookup lookup, AudioSink& sink)
    : WaveSoundPlayer(std::move(lookup), sink, DecodeWave) {}

WaveSoundPlayer::WaveSoundPlayer(SoundLookup lookup, AudioSink& sink, Decoder decoder)
    : shared_(std::make_shared<Shared>(std::move(lookup), std::move(decoder), sink)) {}

WaveSoundPlayer::~WaveSoundPlayer() {
    {
        const std::lock_guard lock(shared_->Mutex);
        shared_->Sink = nullptr;
        shared_->Quit = true;
        shared_->Changed.notify_all();
    }
    if (decoder_) {
        decoder_->LeaveWithin(DecodeLimit);
    }
}

void WaveSoundPlayer::PlayAsync(std::string_view name) {
    Request(name);
}

void WaveSoundPlayer::PlaySync(std::string_view name) {
    const auto asked = Clock::now();
    const std::uint64_t request = Request(name);
    std::shared_ptr<const PcmSound> sound;
    {
        std::unique_lock lock(shared_->Mutex);
        shared_->Changed.wait_until(lock, asked + DecodeLimit,
                                    [&] { return shared_->Newest != request || shared_->Settled; });
        if (shared_->Newest != request || !shared_->Settled) {
            return;
        }
        sound = shared_->Started;
    }
    if (sound != nullptr) {
        shared_->Sink->WaitUntilEnded(
            asked + std::chrono::ceil<std::chrono::microseconds>(sound->Length()) + SyncGrace);
    }
}

std::uint64_t WaveSoundPlayer::Request(std::string_view name) {
    const std::lock_guard lock(shared_->Mutex);
    // Whatever happens to the new sound, the old one ends here: one sound at a time.
    shared_->Sink->Stop();
    const std::uint64_t request = ++shared_->Newest;
    shared_->Settled = false;
    shared_->Started = nullptr;
    if (const auto found = shared_->Decoded.find(name); found != shared_->Decoded.end()) {
        shared_->Settle(found->second);
        return request;
    }
    shared_->Waiting = std::string(name);
    shared_->HasWaiting = true;
    if (!decoder_) {
        decoder_.emplace("kestrix-decode", [shared = shared_] { shared->DecodeWhatIsAsked(); });
    }
    shared_->Changed.notify_all();
    return request;
}

}  // namespace kestrix::desktop
