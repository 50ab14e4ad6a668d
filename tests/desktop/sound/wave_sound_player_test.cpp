// SPDX-License-Identifier: MIT
#include "desktop/sound/wave_sound_player.h"

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <optional>
#include <string>

#include "desktop/sound/wave_decoder.h"
#include "tests/desktop/sound/recording_audio_sink.h"
#include "tests/desktop/sound/wave_fixtures.h"

namespace kestrix::desktop {
namespace {

using namespace std::chrono_literals;
using testing::RecordingAudioSink;
using Clock = std::chrono::steady_clock;
using Events = std::vector<std::string>;

// A thread of a loaded machine under the sanitizers can wait this long for a core: bounds on a
// limit allow for it. A call that must not wait at all is bounded by the wait it must not make.
constexpr Clock::duration Slack = 2s;
constexpr Clock::duration LongSound = 300ms;

// A few sounds under names, as the program's resources would hold them.
class WaveSoundPlayerTest : public ::testing::Test {
protected:
    std::map<std::string, std::vector<std::byte>, std::less<>> files_ = {
        {"LONG", testing::PcmFile(22050 * 3 / 10)},  // 300 ms: LongSound
        {"SHORT", testing::PcmFile(2205)},           // 100 ms
        {"PACKED", testing::AdpcmFile(679)},
        {"BROKEN",
         [] {
             std::vector<std::byte> file = testing::PcmFile(2205);
             file.resize(file.size() / 2);
             return file;
         }()},
    };

    WaveSoundPlayer::SoundLookup Lookup() {
        return [this](std::string_view name) -> std::span<const std::byte> {
            const auto found = files_.find(name);
            return found == files_.end() ? std::span<const std::byte>{} : found->second;
        };
    }

    // How long a call held the caller.
    template <typename Play>
    static Clock::duration Timed(Play play) {
        const auto start = Clock::now();
        play();
        return Clock::now() - start;
    }
};

TEST_F(WaveSoundPlayerTest, EachSoundCutsOffTheOneBefore) {
    // The short sound's decoding lasts until the next sound has been asked for, however the
    // threads are scheduled.
    std::promise<void> asked;
    const std::shared_future<void> nextAsked = asked.get_future().share();
    const std::span<const std::byte> shortFile = files_.at("SHORT");
    RecordingAudioSink sink;
    WaveSoundPlayer player(Lookup(), sink, [&](std::span<const std::byte> file) {
        if (file.data() == shortFile.data()) {
            nextAsked.wait();
        }
        return DecodeWave(file);
    });
    player.PlayAsync("LONG");
    EXPECT_EQ(sink.Events(2), (Events{"stop", "start 6615 1x22050"}));
    player.PlayAsync("SHORT");
    player.PlayAsync("PACKED");
    asked.set_value();
    // The short sound, asked for while nothing had been decoded, is overtaken before it starts.
    EXPECT_EQ(sink.Events(5),
              (Events{"stop", "start 6615 1x22050", "stop", "stop", "start 679 2x22050"}));
    // Once decoded, a sound starts from the caller's own call, with no wait.
    sink.ClearEvents();
    player.PlayAsync("LONG");
    player.PlayAsync("PACKED");
    EXPECT_EQ(sink.Events(), (Events{"stop", "start 6615 1x22050", "stop", "start 679 2x22050"}));
}

// A sound that cannot be played still ends the one before: the call replaces it with silence.
TEST_F(WaveSoundPlayerTest, MissingOrBrokenSoundsAreSilentAndImmediate) {
    for (const std::string_view name : {"NOSUCH", "BROKEN", ""}) {
        RecordingAudioSink sink;
        WaveSoundPlayer player(Lookup(), sink);
        EXPECT_LT(Timed([&] { player.PlaySync(name); }), WaveSoundPlayer::SyncGrace) << name;
        player.PlayAsync(name);
        EXPECT_EQ(sink.Events(), (Events{"stop", "stop"})) << name;
    }
}

// A decoder that never returns (as libsndfile can on some damaged files) holds up neither the
// caller nor the end of the player.
TEST_F(WaveSoundPlayerTest, AHungDecoderNeverHoldsTheCaller) {
    auto release = std::make_shared<std::promise<void>>();
    auto released = release->get_future().share();
    RecordingAudioSink sink;
    std::optional<WaveSoundPlayer> player;
    player.emplace(Lookup(), sink, [released](std::span<const std::byte> file) {
        released.wait();
        return DecodeWave(file);
    });
    EXPECT_LT(Timed([&] { player->PlayAsync("SHORT"); }), WaveSoundPlayer::DecodeLimit);
    EXPECT_LT(Timed([&] { player->PlaySync("SHORT"); }), WaveSoundPlayer::DecodeLimit + Slack);
    EXPECT_LT(Timed([&] { player->PlaySync("LONG"); }), WaveSoundPlayer::DecodeLimit + Slack);
    EXPECT_LT(Timed([&] { player.reset(); }), WaveSoundPlayer::DecodeLimit + Slack);
    // The decoder, let go at last, starts nothing on the sink of a player that is gone.
    release->set_value();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(sink.Events(), (Events{"stop", "stop", "stop"}));
}

TEST_F(WaveSoundPlayerTest, SyncPlayWaitsForTheSoundToEnd) {
    RecordingAudioSink sink(RecordingAudioSink::Device::PlaysInRealTime);
    WaveSoundPlayer player(Lookup(), sink);
    const Clock::duration held = Timed([&] { player.PlaySync("LONG"); });
    EXPECT_GE(held, LongSound - 5ms);
    // A wait that missed the end would last until the grace after it runs out.
    EXPECT_LT(held, LongSound + WaveSoundPlayer::SyncGrace);
}

TEST_F(WaveSoundPlayerTest, SyncPlayGivesUpHalfASecondAfterTheSoundsLength) {
    RecordingAudioSink sink(RecordingAudioSink::Device::NeverEnds);
    WaveSoundPlayer player(Lookup(), sink);
    const Clock::duration held = Timed([&] { player.PlaySync("SHORT"); });
    EXPECT_GE(held, 100ms + WaveSoundPlayer::SyncGrace - 5ms);
    EXPECT_LT(held, 100ms + WaveSoundPlayer::SyncGrace + Slack);
}

TEST_F(WaveSoundPlayerTest, SyncPlayWithoutADeviceReturnsAtOnce) {
    RecordingAudioSink sink(RecordingAudioSink::Device::Missing);
    WaveSoundPlayer player(Lookup(), sink);
    EXPECT_LT(Timed([&] { player.PlaySync("LONG"); }), LongSound);
}

}  // namespace
}  // namespace kestrix::desktop
