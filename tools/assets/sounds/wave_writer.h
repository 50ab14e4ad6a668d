// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kestrix::assets {

// Descriptive text for a LIST/INFO chunk: four-character tag and its text.
using InfoEntry = std::pair<std::string, std::string>;

// A complete RIFF WAVE file of 16-bit PCM: a format chunk and a data chunk, nothing else.
std::vector<std::uint8_t> PcmWave(int sampleRate, int channels,
                                  std::span<const std::int16_t> interleaved);

// A complete RIFF WAVE file of Microsoft ADPCM: format chunk with the coefficient table, a fact
// chunk holding the number of frames that are meant to be heard, the data chunk of whole blocks,
// and a LIST/INFO chunk of descriptive text.
std::vector<std::uint8_t> MsAdpcmWave(int sampleRate, int channels, int blockAlign,
                                      std::span<const std::int16_t> interleaved,
                                      const std::vector<InfoEntry>& info);

}  // namespace kestrix::assets
