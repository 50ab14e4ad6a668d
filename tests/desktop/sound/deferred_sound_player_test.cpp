// SPDX-License-Identifier: MIT
#include "desktop/sound/deferred_sound_player.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/sound_players.h"

namespace kestrix::desktop {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A thread of a loaded machine under the sanitizers can wait this long for a core: bounds on a
// limit allow for it. A call that must not wait at all is bounded by the wait it must not make.
constexpr Clock::duration Slack = 2s;

// What the player made was asked to play; shared with the test, since the deferred player owns
// the player.
struct Calls {
    std::mutex Mutex;
    std::vector<std::string> Made;
};

// A player that writes into `calls`, from whichever thread plays.
std::unique_ptr<SoundPlayer> ListingPlayer(std::shared_ptr<Calls> calls) {
    return std::make_unique<kestrix::testing::RecordingPlayer>([calls](std::string call) {
        const std::lock_guard lock(calls->Mutex);
        calls->Made.push_back(std::move(call));
    });
}

// The player is made only once `ready` is set.
DeferredSoundPlayer::Maker SlowMaker(std::shared_ptr<Calls> calls, std::shared_future<void> ready) {
    return [calls, ready]() -> std::unique_ptr<SoundPlayer> {
        ready.wait();
        return ListingPlayer(calls);
    };
}

template <typename Play>
Clock::duration Timed(Play play) {
    const auto start = Clock::now();
    play();
    return Clock::now() - start;
}

std::vector<std::string> Made(Calls& calls) {
    const std::lock_guard lock(calls.Mutex);
    return calls.Made;
}

TEST(DeferredSoundPlayer, SoundsAskedForWhileLoadingAreNotLostOnlyOvertaken) {
    auto calls = std::make_shared<Calls>();
    std::promise<void> ready;
    DeferredSoundPlayer player(SlowMaker(calls, ready.get_future().share()));
    EXPECT_LT(Timed([&] {
                  player.PlayAsync("RSTART");
                  player.PlayAsync("RCLICK");
              }),
              DeferredSoundPlayer::MakeLimit);
    ready.set_value();
    for (int i = 0; i < 200 && Made(*calls).empty(); ++i) {
        std::this_thread::sleep_for(5ms);
    }
    player.PlayAsync("RTICK");
    player.PlaySync("RPOP");
    EXPECT_EQ(Made(*calls), (std::vector<std::string>{"RCLICK", "RTICK", "sync RPOP"}));
}

// Held back until told to go: nothing is made before, and the cue asked for meanwhile plays then.
// A synchronous sound does not wait for the word.
TEST(DeferredSoundPlayer, HeldBackUntilGo) {
    auto calls = std::make_shared<Calls>();
    std::atomic<int> makes = 0;
    const auto maker = [calls, &makes]() -> std::unique_ptr<SoundPlayer> {
        ++makes;
        return ListingPlayer(calls);
    };
    {
        DeferredSoundPlayer player(maker, DeferredSoundPlayer::Making::OnGo);
        player.PlayAsync("RSTART");
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(makes, 0);
        player.Go();
        for (int i = 0; i < 200 && Made(*calls).empty(); ++i) {
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_EQ(Made(*calls), std::vector<std::string>{"RSTART"});
    }
    DeferredSoundPlayer closedEarly(maker, DeferredSoundPlayer::Making::OnGo);
    closedEarly.PlaySync("RPOP");
    EXPECT_EQ(makes, 2);
    EXPECT_EQ(Made(*calls), (std::vector<std::string>{"RSTART", "sync RPOP"}));
}

// A sound stack that cannot be loaded leaves every sound silent, and a synchronous sound, or the
// end of the player, waits for the loading no longer than the limit.
TEST(DeferredSoundPlayer, ALoadThatFailsOrHangsIsSilentAndBounded) {
    DeferredSoundPlayer failed([] { return nullptr; });
    failed.PlayAsync("RSTART");
    EXPECT_LT(Timed([&] { failed.PlaySync("RPOP"); }), DeferredSoundPlayer::MakeLimit);

    auto calls = std::make_shared<Calls>();
    auto never = std::make_shared<std::promise<void>>();
    {
        std::optional<DeferredSoundPlayer> hung(std::in_place,
                                                SlowMaker(calls, never->get_future().share()));
        hung->PlayAsync("RSTART");
        EXPECT_LT(Timed([&] { hung->PlaySync("RPOP"); }), DeferredSoundPlayer::MakeLimit + Slack);
        EXPECT_LT(Timed([&] { hung.reset(); }), DeferredSoundPlayer::MakeLimit + Slack);
    }
    // Made at last, after the end: it plays nothing.
    never->set_value();
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(Made(*calls).empty());
}

}  // namespace
}  // namespace kestrix::desktop
