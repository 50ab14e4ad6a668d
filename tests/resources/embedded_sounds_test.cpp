// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "desktop/sound/wave_decoder.h"
#include "resources/sound_resources.h"

namespace kestrix::resources {
namespace {

// Checks the embedded sounds twice over, by reading their WAVE bytes directly and by decoding
// them. Chunks cuts a file into tagged bodies, Number and Text read fields out of them, and the
// Formats table holds what each sound must show. The tests compare headers and decoded length with
// that table, measure the peak of the decoded samples and try the lookup by name. A Chunk's Body
// is a view into the file's bytes and must not outlive them.
struct Chunk {
    std::string Tag;
    std::span<const std::byte> Body;
};

// Takes the lowest byte first, as RIFF stores numbers: the bytes 0x22 0x56 give 0x22 + 0x5600 =
// 22050. The width may be at most 4, and the caller must make sure that at + width lies within the
// bytes.
std::uint32_t Number(std::span<const std::byte> bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        value |= std::to_integer<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
    }
    return value;
}

std::string Text(std::span<const std::byte> bytes, std::size_t at, std::size_t length) {
    return {reinterpret_cast<const char*>(bytes.data()) + at, length};
}

// The chunks of a RIFF WAVE file, in order; fails the test when they do not tile the file.
std::vector<Chunk> Chunks(std::span<const std::byte> file) {
    std::vector<Chunk> chunks;
    EXPECT_EQ(Text(file, 0, 4), "RIFF");
    EXPECT_EQ(Number(file, 4, 4), file.size() - 8);
    EXPECT_EQ(Text(file, 8, 4), "WAVE");
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        const std::size_t size = Number(file, at + 4, 4);
        // A body that claims too much fails here without ending the loop, so the size is cut to
        // the remaining bytes below to keep subspan in range.
        EXPECT_LE(at + 8 + size, file.size());
        chunks.push_back(
            {Text(file, at, 4), file.subspan(at + 8, std::min(size, file.size() - at - 8))});
        // A body of odd length is followed by a pad byte that its size leaves out: a size of 5
        // moves on by 8 + 5 + 1 = 14.
        at += 8 + size + size % 2;
    }
    EXPECT_EQ(at, file.size()) << "bytes after the last chunk";
    return chunks;
}

// Milliseconds is the rounded playing time of Frames: RSTART has 43718 / 2 = 21859 frames, and
// 21859 × 1000 / 22050 = 991.3 gives 991. RTICK's single block of 1024 bytes has room for 1012
// frames, of which 679 count.
struct Format {
    const char* Name;
    std::uint32_t Encoding;  // 1 PCM, 2 Microsoft ADPCM
    std::uint32_t Channels;
    std::uint32_t SampleRate;
    std::uint32_t BitsPerSample;
    std::uint32_t BlockAlign;
    std::size_t DataBytes;
    std::int64_t Frames;
    int Milliseconds;
};

constexpr Format Formats[] = {
    {"RSTART", 1, 1, 22050, 16, 2, 43718, 21859, 991},
    {"RCLICK", 1, 1, 22050, 16, 2, 2158, 1079, 49},
    {"RTICK", 2, 2, 22050, 4, 1024, 1024, 679, 31},
    {"RPOP", 1, 1, 22050, 16, 2, 6356, 3178, 144},
    {"RSTRUM", 1, 1, 22050, 16, 2, 24486, 12243, 555},
    {"REXIT", 1, 1, 22050, 16, 2, 48944, 24472, 1110},
    {"RAIR", 1, 1, 44100, 16, 2, 52524, 26262, 596},
};

TEST(EmbeddedSounds, EachHasItsFormatAndDecodesToItsLength) {
    for (const Format& want : Formats) {
        SCOPED_TRACE(want.Name);
        const std::span<const std::byte> file = FindSoundResource(want.Name);
        ASSERT_FALSE(file.empty());
        const std::vector<Chunk> chunks = Chunks(file);
        std::vector<std::string> tags;
        std::ranges::transform(chunks, std::back_inserter(tags), &Chunk::Tag);
        const bool adpcm = want.Encoding == 2;
        const std::vector<std::string> layout =
            adpcm ? std::vector<std::string>{"fmt ", "fact", "data", "LIST"}
                  : std::vector<std::string>{"fmt ", "data"};
        EXPECT_EQ(tags, layout);

        const std::span<const std::byte> format = chunks.front().Body;
        // Stops before a short header is read past its end. ADPCM needs 16 common bytes, 2 for the
        // size of the extra part and 32 for that part, together 50.
        ASSERT_GE(format.size(), adpcm ? 50U : 16U);
        EXPECT_EQ(Number(format, 0, 2), want.Encoding);
        EXPECT_EQ(Number(format, 2, 2), want.Channels);
        EXPECT_EQ(Number(format, 4, 4), want.SampleRate);
        EXPECT_EQ(Number(format, 12, 2), want.BlockAlign);
        EXPECT_EQ(Number(format, 14, 2), want.BitsPerSample);
        const auto& data = *std::ranges::find(chunks, std::string("data"), &Chunk::Tag);
        EXPECT_EQ(data.Body.size(), want.DataBytes);
        if (adpcm) {
            EXPECT_EQ(Number(format, 16, 2), 32U) << "extra format bytes";
            EXPECT_EQ(Number(format, 18, 2), 1012U) << "frames per block";
            EXPECT_EQ(Number(format, 20, 2), 7U) << "coefficient pairs";
            EXPECT_EQ(Number(chunks[1].Body, 0, 4), want.Frames) << "fact";
            const std::span<const std::byte> list = chunks[3].Body;
            EXPECT_EQ(Text(list, 0, 4), "INFO");
            // INFO takes 4 bytes and an entry's tag and size another 8, so only a longer list can
            // hold any text.
            EXPECT_GT(list.size(), 12U) << "descriptive text";
        } else {
            EXPECT_EQ(Number(format, 8, 4), want.SampleRate * want.BlockAlign)
                << "bytes per second";
            EXPECT_EQ(static_cast<std::int64_t>(want.DataBytes / want.BlockAlign), want.Frames);
        }

        const std::optional<desktop::PcmSound> sound = desktop::DecodeWave(file);
        ASSERT_TRUE(sound);
        // For RTICK the decoder must end at frame 679 instead of returning all 1012 of the block.
        EXPECT_EQ(sound->Frames(), want.Frames);
        EXPECT_EQ(std::lround(static_cast<double>(sound->Frames()) * 1000.0 / want.SampleRate),
                  want.Milliseconds);
    }
}

// A cue must be heard and must not distort: its peak between a tenth of full scale and well
// short of it, and never a sample at the limit.
TEST(EmbeddedSounds, AreAudibleAndUnclipped) {
    for (const Format& want : Formats) {
        const std::optional<desktop::PcmSound> sound =
            desktop::DecodeWave(FindSoundResource(want.Name));
        ASSERT_TRUE(sound) << want.Name;
        const auto [low, high] = std::ranges::minmax(sound->Samples);
        // The larger swing to either side of zero counts: a low of -16384 with a high of 8192
        // gives 0.5.
        const double peak =
            std::max(-static_cast<double>(low), static_cast<double>(high)) / 32768.0;
        EXPECT_GT(peak, 0.1) << want.Name;
        EXPECT_LT(peak, 0.9) << want.Name;
    }
}

TEST(EmbeddedSounds, AreFoundByPlainNamesInAnyCase) {
    // Equal pointers show that both spellings lead to the same stored bytes, not merely to equal
    // ones.
    EXPECT_EQ(FindSoundResource("rpop").data(), FindSoundResource("RPOP").data());
    for (const char* name : {"", "NOSUCH", "RPOP.wav", "../sounds/RPOP", "sounds/RPOP"}) {
        EXPECT_TRUE(FindSoundResource(name).empty()) << name;
    }
}

}  // namespace
}  // namespace kestrix::resources
