// SPDX-License-Identifier: MIT
#include "platform/sound/qt_audio_sink.h"

#include <gtest/gtest.h>

#include <atomic>

#include "tests/platform/sound/wave_fixtures.h"

namespace kestrix::platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

PcmSound OneSecond() {
    return {22050, 1, testing::Tone(22050, 1, 22050, 440.0)};
}

// Creating the sink must cost the program's start-up nothing: the audio stack is first asked
// for a device when a sound is started, and then on the audio thread.
TEST(QtAudioSink, LooksForADeviceOnlyWhenASoundStarts) {
    std::atomic<int> asked = 0;
    QtAudioSink sink([&] {
        ++asked;
        return QAudioDevice();
    });
    sink.Stop();
    sink.WaitUntilEnded(Clock::now() + 1s);
    EXPECT_EQ(asked, 0);
    sink.Start(OneSecond());
    sink.WaitUntilEnded(Clock::now() + 2s);
    EXPECT_EQ(asked, 1);
}

TEST(QtAudioSink, WithoutADeviceEverySoundEndsAtOnce) {
    QtAudioSink sink([] { return QAudioDevice(); });
    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        sink.Start(OneSecond());
        sink.WaitUntilEnded(start + 2s);
        EXPECT_LT(Clock::now() - start, 100ms) << "sound " << i;
    }
}

// Sounds started faster than the audio thread takes them, then the sink destroyed at once:
// nothing may be left behind or run after it is gone.
TEST(QtAudioSink, ClosesCleanlyWithSoundsInFlight) {
    std::atomic<int> asked = 0;
    {
        QtAudioSink sink([&] {
            ++asked;
            return QAudioDevice();
        });
        for (int i = 0; i < 20; ++i) {
            sink.Start(OneSecond());
            sink.Stop();
        }
    }
    EXPECT_EQ(asked, 20);
}

}  // namespace
}  // namespace kestrix::platform
