// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kestrix::assets {

// The seven predictor coefficient pairs every Microsoft ADPCM file carries in its format chunk.
constexpr std::array<std::array<std::int16_t, 2>, 7> MsAdpcmCoefficients = {{
    {256, 0},
    {512, -256},
    {0, 0},
    {192, 64},
    {240, 0},
    {460, -208},
    {392, -232},
}};

// Frames held by one block: two in the header of each channel, two per byte after it.
constexpr int MsAdpcmFramesPerBlock(int blockAlign, int channels) {
    return (blockAlign - 7 * channels) * 2 / channels + 2;
}

// Encodes interleaved 16-bit samples into whole blocks of `blockAlign` bytes; the last block is
// filled up with silence. Each block and channel picks the predictor and starting step that
// follow the signal most closely.
std::vector<std::uint8_t> EncodeMsAdpcm(std::span<const std::int16_t> interleaved, int channels,
                                        int blockAlign);

}  // namespace kestrix::assets
