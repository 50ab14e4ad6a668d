// SPDX-License-Identifier: MIT
#include "ui/sound_cues.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "desktop/sound/wave_sound_player.h"
#include "resources/sound_resources.h"
#include "tests/desktop/sound/recording_audio_sink.h"
#include "tests/support/sound_players.h"

namespace kestrix::ui {
namespace {

class SoundCuesTest : public ::testing::Test {
protected:
    std::vector<std::string> calls_;
    kestrix::testing::RecordingPlayer player_{
        [this](std::string call) { calls_.push_back(std::move(call)); }};
    SoundCues cues_{player_};
};

// Each cue is heard as a sound of its own: one embedded sound per cue, started without waiting
// for it to end.
TEST_F(SoundCuesTest, EachCueNumberPlaysAnEmbeddedSoundOfItsOwnWithoutWaiting) {
    std::set<std::string> heard;
    for (std::uint32_t cue = 0; cue < 7; ++cue) {
        SCOPED_TRACE(cue);
        calls_.clear();
        cues_.Beeper(cue);
        ASSERT_EQ(calls_.size(), 1U);
        EXPECT_FALSE(calls_[0].starts_with("sync ")) << calls_[0];
        EXPECT_FALSE(resources::FindSoundResource(calls_[0]).empty()) << calls_[0];
        heard.insert(calls_[0]);
    }
    EXPECT_EQ(heard.size(), 7U);
}

TEST_F(SoundCuesTest, NumbersAboveSixAndSilenceRequestNothing) {
    for (const std::uint32_t cue : {7U, 8U, 255U, 0x80000000U, 0xFFFFFFFFU}) {
        cues_.Beeper(cue);
    }
    EXPECT_TRUE(cues_.SoundOn) << "a stray cue number changes nothing";
    cues_.BaSilent1Click();
    for (std::uint32_t cue = 0; cue < 7; ++cue) {
        cues_.Beeper(cue);
    }
    cues_.PlayExitSound();
    EXPECT_FALSE(cues_.SoundOn);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(SoundCuesTest, MakeNoiseConfirmsWithTheStartSoundEveryTime) {
    cues_.MakeNoise1Click();
    cues_.BaSilent1Click();
    cues_.MakeNoise1Click();
    EXPECT_TRUE(cues_.SoundOn);
    cues_.Beeper(1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"RSTART", "RSTART", "RCLICK"}));
}

TEST_F(SoundCuesTest, TheExitSoundIsThePopPlayedToItsEnd) {
    cues_.PlayExitSound();
    EXPECT_EQ(calls_, std::vector<std::string>{"sync RPOP"});
}

// With the real player and the embedded sounds: what the audio output is asked to do.
class CuesThroughThePlayerTest : public ::testing::Test {
protected:
    desktop::testing::RecordingAudioSink sink_;
    desktop::WaveSoundPlayer player_{resources::FindSoundResource, sink_};
    SoundCues cues_{player_};
};

TEST_F(CuesThroughThePlayerTest, RapidKeysCutEachOtherOff) {
    cues_.Beeper(1);
    EXPECT_EQ(sink_.Events(2), (std::vector<std::string>{"stop", "start 1079 1x22050"}));
    cues_.Beeper(2);
    EXPECT_EQ(sink_.Events(4), (std::vector<std::string>{"stop", "start 1079 1x22050", "stop",
                                                         "start 679 2x22050"}));
    cues_.Beeper(1);
    EXPECT_EQ(sink_.Events(6),
              (std::vector<std::string>{"stop", "start 1079 1x22050", "stop", "start 679 2x22050",
                                        "stop", "start 1079 1x22050"}));
}

TEST_F(CuesThroughThePlayerTest, BeSilentLetsThePlayingSoundFinish) {
    cues_.Beeper(5);
    sink_.Events(2);
    sink_.ClearEvents();
    cues_.BaSilent1Click();
    cues_.Beeper(6);
    cues_.PlayExitSound();
    EXPECT_TRUE(sink_.Events().empty()) << "the long cue was stopped or another one started";
}

TEST_F(CuesThroughThePlayerTest, ClosingWaitsForThePopToEnd) {
    const auto start = std::chrono::steady_clock::now();
    cues_.PlayExitSound();
    const auto held = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(sink_.Events(), (std::vector<std::string>{"stop", "start 3178 1x22050"}));
    // The pop lasts 144 ms; the player holds the caller no longer than that and its grace,
    // and a loaded machine under the sanitizers may keep the thread from a core a while more.
    EXPECT_GE(held, std::chrono::milliseconds(140));
    EXPECT_LT(held, std::chrono::milliseconds(144) + desktop::WaveSoundPlayer::SyncGrace +
                        std::chrono::seconds(1));
}

}  // namespace
}  // namespace kestrix::ui
