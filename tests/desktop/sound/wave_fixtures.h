// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tools/assets/sounds/wave_writer.h"

namespace kestrix::desktop::testing {

// A tone of `frames` frames in every channel, at a third of full scale.
inline std::vector<std::int16_t> Tone(int frames, int channels, int rate, double frequency) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        for (int channel = 0; channel < channels; ++channel) {
            const double t = static_cast<double>(i) / rate;
            samples.push_back(static_cast<std::int16_t>(std::lround(
                10000.0 * std::sin(2.0 * std::numbers::pi * frequency * (channel + 1) * t))));
        }
    }
    return samples;
}

// WAVE files as bytes in an allocation of exactly their size, so that the address sanitizer
// catches the first byte read past the end.
inline std::vector<std::byte> AsBytes(const std::vector<std::uint8_t>& file) {
    std::vector<std::byte> bytes(file.size());
    for (std::size_t i = 0; i < file.size(); ++i) {
        bytes[i] = static_cast<std::byte>(file[i]);
    }
    bytes.shrink_to_fit();
    return bytes;
}

inline std::vector<std::byte> PcmFile(int frames, int channels = 1, int rate = 22050) {
    return AsBytes(assets::PcmWave(rate, channels, Tone(frames, channels, rate, 440.0)));
}

inline std::vector<std::byte> AdpcmFile(int frames, int channels = 2, int rate = 22050) {
    return AsBytes(assets::MsAdpcmWave(rate, channels, 1024, Tone(frames, channels, rate, 440.0),
                                       {{"INAM", "test"}}));
}

}  // namespace kestrix::desktop::testing
