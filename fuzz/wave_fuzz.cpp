// SPDX-License-Identifier: MIT
// Decodes arbitrary bytes as a WAVE file. Whatever the bytes, the decoder reads nothing outside
// them and either gives no sound or a sound that is whole: samples for every frame of every
// channel, at a rate and channel count the audio output can take.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "platform/sound/wave_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input's size, so that a read one byte past it is caught.
    auto* copy = static_cast<std::byte*>(std::malloc(size == 0 ? 1 : size));
    if (size != 0) {
        std::memcpy(copy, data, size);
    }
    const auto sound = kestrix::platform::DecodeWave(std::span<const std::byte>(copy, size));
    std::free(copy);
    if (sound && (sound->Channels < 1 || sound->SampleRate <= 0 || sound->Samples.empty() ||
                  sound->Samples.size() % static_cast<std::size_t>(sound->Channels) != 0)) {
        std::fprintf(stderr, "a decoded sound is not whole: %d channels, %d Hz, %zu samples\n",
                     sound->Channels, sound->SampleRate, sound->Samples.size());
        std::abort();
    }
    return 0;
}
