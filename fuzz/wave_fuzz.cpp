// SPDX-License-Identifier: MIT
// Decodes arbitrary bytes as a WAVE file. Whatever the bytes, the decoder reads nothing outside
// them and either gives no sound or a sound that is whole: samples for every frame of every
// channel, at a rate and channel count the audio output can take.
//
// An input that starts with "RIFF" is the file itself (the program's cues seed these); any other
// describes the chunks of a file whose sizes all fit, so that most such inputs pass the
// decoder's own layout check and reach the WAVE reader with arbitrary format fields and data.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "desktop/sound/wave_decoder.h"
#include "fuzz/fuzz_input.h"

namespace {

void PutTag(std::vector<std::byte>& file, std::string_view tag) {
    for (const char c : tag) {
        file.push_back(static_cast<std::byte>(c));
    }
}

void PutDword(std::vector<std::byte>& file, std::uint32_t value) {
    for (int i = 0; i < 4; ++i, value >>= 8) {
        file.push_back(static_cast<std::byte>(value));
    }
}

void PutChunk(std::vector<std::byte>& file, std::string_view tag, std::string_view body) {
    PutTag(file, tag);
    PutDword(file, static_cast<std::uint32_t>(body.size()));
    for (const char c : body) {
        file.push_back(static_cast<std::byte>(c));
    }
    if (body.size() % 2 != 0) {
        file.push_back(std::byte{0});
    }
}

// The chunks: an optional list chunk, the format chunk, an optional fact chunk, the data chunk.
std::vector<std::byte> ChunkedFile(kestrix::fuzz::FuzzInput& in) {
    const std::uint8_t shape = in.Byte();
    std::vector<std::byte> file;
    PutTag(file, "RIFF");
    PutDword(file, 0);
    PutTag(file, "WAVE");
    if ((shape & 1) != 0) {
        PutChunk(file, "LIST", in.ShortText(32));
    }
    PutChunk(file, "fmt ", in.ShortText(64));
    if ((shape & 2) != 0) {
        PutChunk(file, "fact", in.ShortText(8));
    }
    PutChunk(file, "data", in.Rest());
    const auto riffSize = static_cast<std::uint32_t>(file.size() - 8);
    for (int i = 0; i < 4; ++i) {
        file[4 + static_cast<std::size_t>(i)] = static_cast<std::byte>(riffSize >> (8 * i));
    }
    file.shrink_to_fit();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::byte> file;
    if (bytes.starts_with("RIFF")) {
        file.resize(size);
        std::memcpy(file.data(), data, size);
    } else {
        kestrix::fuzz::FuzzInput in(data, size);
        file = ChunkedFile(in);
    }
    // An allocation of exactly the file's size, so that a read one byte past it is caught.
    file.shrink_to_fit();
    const auto sound = kestrix::desktop::DecodeWave(file);
    if (sound && (sound->Channels < 1 || sound->SampleRate <= 0 || sound->Samples.empty() ||
                  sound->Samples.size() % static_cast<std::size_t>(sound->Channels) != 0)) {
        std::fprintf(stderr, "a decoded sound is not whole: %d channels, %d Hz, %zu samples\n",
                     sound->Channels, sound->SampleRate, sound->Samples.size());
        std::abort();
    }
    return 0;
}
