// SPDX-License-Identifier: MIT
#include "tools/assets/sounds/ms_adpcm.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace kestrix::assets {

namespace {

// Turns 16-bit samples into ADPCM blocks by brute-force search. EncodeMsAdpcm cuts the input into
// blocks, splits each by channel and gives every channel's samples to BestCode, which runs
// EncodeChannel with each pairing of predictor and starting step and keeps the result with the
// least squared error. The winning codes and the raw first two samples are then packed as header
// and nibbles. Blocks share no state, so each can be decoded alone.
constexpr std::array<int, 16> AdaptationTable = {230, 230, 230, 230, 307, 409, 512, 614,
                                                 768, 614, 512, 409, 307, 230, 230, 230};

// Starting steps tried for each block; the decoder never lets the step fall below 16.
constexpr std::array<int, 9> StartingSteps = {16, 24, 32, 48, 64, 128, 256, 512, 1024};

int Clamp16(int value) {
    return std::clamp(value, int{std::numeric_limits<std::int16_t>::min()},
                      int{std::numeric_limits<std::int16_t>::max()});
}

struct ChannelCode {
    int Predictor = 0;
    int Step = 16;
    std::vector<std::uint8_t> Nibbles;
    std::int64_t SquaredError = 0;
};

// Runs the decoder's own arithmetic while choosing each nibble, so the encoder's picture of
// the signal never drifts from what a player will hear.
ChannelCode EncodeChannel(const std::vector<int>& samples, int predictor, int step) {
    // Keeps the starting step for the block header; the local step changes with every sample
    // below.
    ChannelCode code{predictor, step, {}, 0};
    const auto [c1, c2] = MsAdpcmCoefficients[static_cast<std::size_t>(predictor)];
    // The first two samples go into the header unchanged, so coding starts at index 2 and the
    // caller must supply at least two.
    int older = samples[0];
    int newer = samples[1];
    for (std::size_t i = 2; i < samples.size(); ++i) {
        // Coefficients are in 256ths. With the pair {512, -256}, newer 100 and older 90 give
        // (51200 - 23040) >> 8 = 110, a straight line carried on.
        const int predicted = (newer * c1 + older * c2) >> 8;
        const int wanted = samples[i] - predicted;
        // Rounds to the nearest step, halves away from zero: at step 16, 24 gives 2 and -24 gives
        // -2.
        const int rounded =
            wanted >= 0 ? (wanted + step / 2) / step : -((-wanted + step / 2) / step);
        const int nibble = std::clamp(rounded, -8, 7);
        const int decoded = Clamp16(predicted + nibble * step);
        const std::int64_t error = samples[i] - decoded;
        code.SquaredError += error * error;
        code.Nibbles.push_back(static_cast<std::uint8_t>(nibble & 0xF));
        // Table entries are factors in 256ths, indexed by the nibble's low four bits, so -8 sits
        // at index 8. At step 16 a wanted 200 is clamped to nibble 7, and the next step becomes
        // 614 * 16 >> 8 = 38 to catch up.
        step = std::max(16, (AdaptationTable[static_cast<std::size_t>(nibble & 0xF)] * step) >> 8);
        older = newer;
        newer = decoded;
    }
    return code;
}

ChannelCode BestCode(const std::vector<int>& samples) {
    ChannelCode best;
    best.SquaredError = std::numeric_limits<std::int64_t>::max();
    for (int predictor = 0; predictor < static_cast<int>(MsAdpcmCoefficients.size()); ++predictor) {
        for (const int step : StartingSteps) {
            ChannelCode code = EncodeChannel(samples, predictor, step);
            // Strictly less, so a tie keeps the earlier trial: pure silence stays with predictor 0
            // and step 16.
            if (code.SquaredError < best.SquaredError) {
                best = std::move(code);
            }
        }
    }
    return best;
}

void PutWord(std::vector<std::uint8_t>& out, int value) {
    const auto word = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<std::uint8_t>(word & 0xFF));
    out.push_back(static_cast<std::uint8_t>(word >> 8));
}

}  // namespace

std::vector<std::uint8_t> EncodeMsAdpcm(std::span<const std::int16_t> interleaved, int channels,
                                        int blockAlign) {
    const int framesPerBlock = MsAdpcmFramesPerBlock(blockAlign, channels);
    const auto frames = static_cast<int>(interleaved.size()) / channels;
    std::vector<std::uint8_t> out;
    for (int first = 0; first < frames; first += framesPerBlock) {
        std::vector<std::vector<int>> samples;
        std::vector<ChannelCode> codes;
        for (int channel = 0; channel < channels; ++channel) {
            // Starts as a full block of zeros, so a short last block needs no special case.
            std::vector<int>& own =
                samples.emplace_back(static_cast<std::size_t>(framesPerBlock), 0);
            for (int i = 0; i < framesPerBlock && first + i < frames; ++i) {
                own[static_cast<std::size_t>(i)] =
                    interleaved[static_cast<std::size_t>((first + i) * channels + channel)];
            }
            codes.push_back(BestCode(own));
        }
        // Header: every channel's predictor, then its step, then its second and first sample.
        for (const ChannelCode& code : codes) {
            out.push_back(static_cast<std::uint8_t>(code.Predictor));
        }
        for (const ChannelCode& code : codes) {
            PutWord(out, code.Step);
        }
        for (const std::vector<int>& own : samples) {
            PutWord(out, own[1]);
        }
        for (const std::vector<int>& own : samples) {
            PutWord(out, own[0]);
        }
        // Then the nibbles, interleaved by channel, the earlier one in the high half of a byte.
        std::vector<std::uint8_t> nibbles;
        for (std::size_t i = 0; i < codes.front().Nibbles.size(); ++i) {
            for (const ChannelCode& code : codes) {
                nibbles.push_back(code.Nibbles[i]);
            }
        }
        for (std::size_t i = 0; i + 1 < nibbles.size(); i += 2) {
            out.push_back(static_cast<std::uint8_t>(nibbles[i] << 4 | nibbles[i + 1]));
        }
    }
    return out;
}

}  // namespace kestrix::assets
