// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace kestrix::desktop {

// A decoded sound: interleaved signed 16-bit samples, ready for the audio output.
struct PcmSound {
    int SampleRate = 0;
    int Channels = 0;
    std::vector<std::int16_t> Samples;

    std::int64_t Frames() const {
        return Channels > 0 ? static_cast<std::int64_t>(Samples.size()) / Channels : 0;
    }
    std::chrono::microseconds Length() const {
        return std::chrono::microseconds(SampleRate > 0 ? Frames() * 1'000'000 / SampleRate : 0);
    }
};

}  // namespace kestrix::desktop
