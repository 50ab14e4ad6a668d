// SPDX-License-Identifier: MIT
#include "desktop/sound/wave_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "tests/desktop/sound/wave_fixtures.h"

namespace kestrix::desktop {
namespace {

using testing::AdpcmFile;
using testing::PcmFile;
using testing::Tone;

// Feeds DecodeWave files built in memory and compares the result with the tone they were made
// from. PCM must match exactly; ADPCM loses detail, so it is judged by the ratio of signal energy
// to error energy, in decibels. The remaining tests cut or overwrite such files and expect an
// empty result, or at least a bounded one. The ratio walks the wanted samples, so the decoded ones
// must be at least as many.
double SignalToNoiseDb(const std::vector<std::int16_t>& wanted,
                       const std::vector<std::int16_t>& got) {
    double signal = 0.0;
    double noise = 0.0;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const double error = static_cast<double>(wanted[i]) - got[i];
        signal += static_cast<double>(wanted[i]) * wanted[i];
        noise += error * error;
    }
    // Identical samples make the noise zero and the ratio infinite, which still passes a lower
    // bound.
    return 10.0 * std::log10(signal / noise);
}

TEST(DecodeWave, PcmComesBackSampleForSample) {
    for (const auto& [channels, rate] : {std::pair{1, 22050}, std::pair{2, 44100}}) {
        const std::optional<PcmSound> sound = DecodeWave(PcmFile(300, channels, rate));
        ASSERT_TRUE(sound) << channels << "x" << rate;
        EXPECT_EQ(sound->Channels, channels);
        EXPECT_EQ(sound->SampleRate, rate);
        // Samples are interleaved, and the second channel's tone has twice the frequency of the
        // first, so swapped channels would not match.
        EXPECT_EQ(sound->Samples, Tone(300, channels, rate, 440.0));
    }
}

// The last block of an ADPCM file is padded; only the frames its fact chunk counts are heard.
// This also holds the generator's encoder to an independent decoder.
TEST(DecodeWave, AdpcmStopsAtTheFactCountAndFollowsTheSignal) {
    // A 1024-byte stereo block of Microsoft ADPCM holds 1012 frames, so 1012 ends exactly on a
    // block and 679 ends inside one.
    for (const auto& [frames, channels] :
         {std::pair{679, 2}, std::pair{3000, 1}, std::pair{1012, 2}}) {
        const std::optional<PcmSound> sound = DecodeWave(AdpcmFile(frames, channels));
        ASSERT_TRUE(sound) << frames << " frames";
        EXPECT_EQ(sound->Frames(), frames);
        EXPECT_EQ(sound->Channels, channels);
        // 25 dB means the signal carries over 316 times the energy of the error.
        EXPECT_GT(SignalToNoiseDb(Tone(frames, channels, 22050, 440.0), sound->Samples), 25.0)
            << frames << " frames";
    }
}

TEST(DecodeWave, EveryTruncationIsSilent) {
    for (const std::vector<std::byte>& whole : {PcmFile(64), AdpcmFile(679)}) {
        // Stops one byte short of the whole file, which would decode.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            std::vector<std::byte> cut(whole.begin(),
                                       whole.begin() + static_cast<std::ptrdiff_t>(length));
            // Spare capacity after the cut could hide a read past the end from the address
            // sanitizer.
            cut.shrink_to_fit();
            EXPECT_FALSE(DecodeWave(cut))
                << "cut to " << length << " of " << whole.size() << " bytes";
        }
    }
}

// Bytes overwrite the file from Offset on without changing its length, so they must fit inside it.
struct Damage {
    std::string Name;
    std::size_t Offset;
    std::vector<std::uint8_t> Bytes;
};

// Lowest byte first, as RIFF stores numbers: 130 in four bytes becomes 82 00 00 00 in hex. A width
// above 4 would shift by 32 bits or more, which is undefined.
std::vector<std::uint8_t> Little(std::uint32_t value, int width) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < width; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    return bytes;
}

// Copies only the characters, with no NUL after them, so a four-letter tag overwrites exactly four
// bytes.
std::vector<std::uint8_t> Text(std::string_view tag) {
    return {tag.begin(), tag.end()};
}

TEST(DecodeWave, DamagedHeadersAreSilent) {
    const std::vector<std::byte> file = PcmFile(64);
    // The RIFF size leaves out the tag and the size field itself, eight bytes together.
    const auto riffSize = static_cast<std::uint32_t>(file.size() - 8);
    // Offsets in a plain PCM file: RIFF size 4, format chunk size 16, format tag 20, channels
    // 22, rate 24, bits 34, data chunk tag 36 and size 40.
    const std::vector<Damage> damages = {
        {"RIFF size past the end", 4, Little(riffSize + 2, 4)},
        {"RIFF size absurd", 4, Little(0xFFFFFFFF, 4)},
        {"format chunk past the end", 16, Little(0x7FFFFFF0, 4)},
        {"format chunk absurd", 16, Little(0xFFFFFFFF, 4)},
        {"data chunk past the end", 40, Little(128 + 2, 4)},
        {"data chunk absurd", 40, Little(0xFFFFFFF8, 4)},
        {"no channels", 22, Little(0, 2)},
        {"no sample rate", 24, Little(0, 4)},
        {"absurd sample rate", 24, Little(0xFFFFFFFF, 4)},
        {"no bits per sample", 34, Little(0, 2)},
        {"unknown encoding", 20, Little(0x7777, 2)},
        {"not RIFF", 0, Text("RIFX")},
        {"not WAVE", 8, Text("AVI ")},
        {"no format chunk", 12, Text("junk")},
        {"no data chunk", 36, Text("junk")},
    };
    for (const Damage& damage : damages) {
        // A fresh copy each time, so that one kind of damage cannot mask another.
        std::vector<std::byte> bad = file;
        for (std::size_t i = 0; i < damage.Bytes.size(); ++i) {
            bad[damage.Offset + i] = static_cast<std::byte>(damage.Bytes[i]);
        }
        EXPECT_FALSE(DecodeWave(bad)) << damage.Name;
    }
    // The headers are sound here, but zero frames must give no result rather than an empty sound.
    EXPECT_FALSE(DecodeWave(PcmFile(0))) << "no audio at all";
}

// Whatever a damaged header says, decoding stays inside the buffer (the sanitizer build checks
// every read) and never yields more than the file can hold.
TEST(DecodeWave, ScrambledHeadersStayInsideTheFile) {
    const std::vector<std::byte> file = AdpcmFile(679);
    for (std::size_t at = 0; at < 96; ++at) {
        for (const std::byte value : {std::byte{0x00}, std::byte{0x7F}, std::byte{0xFF}}) {
            std::vector<std::byte> bad = file;
            bad[at] = value;
            bad.shrink_to_fit();
            // Some changed bytes do no harm, so a decoded sound is allowed and only its size is
            // checked.
            if (const std::optional<PcmSound> sound = DecodeWave(bad)) {
                // A byte of four-bit ADPCM gives two samples, so four per byte of file leaves room
                // to spare.
                EXPECT_LE(sound->Samples.size(), 4 * file.size()) << "byte " << at;
            }
        }
    }
}

}  // namespace
}  // namespace kestrix::desktop
