// SPDX-License-Identifier: MIT
#include "tools/assets/sounds/wave_writer.h"

#include <string_view>

#include "tools/assets/sounds/ms_adpcm.h"

namespace kestrix::assets {

namespace {

// Builds RIFF files in memory, little-endian, with chunk sizes patched in after their contents are
// known. PcmWave and MsAdpcmWave each open an outer RIFF chunk, write the inner chunks in order
// through ChunkWriter and take the finished bytes. Every Begin returns a position that must go to
// the matching End, and inner chunks must be ended before the one around them, since a size is
// measured up to the current end of the buffer.
class ChunkWriter {
public:
    void Tag(std::string_view tag) { bytes_.insert(bytes_.end(), tag.begin(), tag.end()); }
    void Word(std::uint32_t value) {
        for (int shift = 0; shift < 16; shift += 8) {
            bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    void Dword(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    void Bytes(std::span<const std::uint8_t> data) {
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }
    // Starts a chunk whose size is filled in by End; chunks of odd size get a pad byte.
    std::size_t Begin(std::string_view tag) {
        Tag(tag);
        Dword(0);
        // Points just past the size field, which is why End writes at start - 4 and the eight
        // header bytes stay out of the size.
        return bytes_.size();
    }
    void End(std::size_t start) {
        const auto size = static_cast<std::uint32_t>(bytes_.size() - start);
        for (int i = 0; i < 4; ++i) {
            bytes_[start - 4 + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(size >> (8 * i));
        }
        // The pad byte comes after the size is taken, so it is missing from this chunk's size but
        // counted by the enclosing one: 3 bytes of content add 8 + 3 + 1 = 12 to the parent.
        if (size % 2 != 0) {
            bytes_.push_back(0);
        }
    }
    // Moves the buffer out, so this must be the last call on a writer.
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

constexpr std::uint32_t FormatPcm = 1;
constexpr std::uint32_t FormatMsAdpcm = 2;

}  // namespace

std::vector<std::uint8_t> PcmWave(int sampleRate, int channels,
                                  std::span<const std::int16_t> interleaved) {
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    ChunkWriter out;
    const std::size_t riff = out.Begin("RIFF");
    out.Tag("WAVE");
    const std::size_t format = out.Begin("fmt ");
    out.Word(FormatPcm);
    out.Word(static_cast<std::uint32_t>(channels));
    out.Dword(rate);
    // Bytes per second: 44100 Hz in stereo gives 44100 * 4 = 176400.
    out.Dword(rate * blockAlign);
    out.Word(blockAlign);
    out.Word(16);
    out.End(format);
    const std::size_t data = out.Begin("data");
    for (const std::int16_t sample : interleaved) {
        out.Word(static_cast<std::uint16_t>(sample));
    }
    out.End(data);
    out.End(riff);
    return out.Take();
}

std::vector<std::uint8_t> MsAdpcmWave(int sampleRate, int channels, int blockAlign,
                                      std::span<const std::int16_t> interleaved,
                                      const std::vector<InfoEntry>& info) {
    const int framesPerBlock = MsAdpcmFramesPerBlock(blockAlign, channels);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    ChunkWriter out;
    const std::size_t riff = out.Begin("RIFF");
    out.Tag("WAVE");
    const std::size_t format = out.Begin("fmt ");
    out.Word(FormatMsAdpcm);
    out.Word(static_cast<std::uint32_t>(channels));
    out.Dword(rate);
    // Multiplies before dividing to keep precision: 22050 Hz mono in 256-byte blocks of 500 frames
    // gives 11289, where dividing first would give 11264.
    out.Dword(rate * static_cast<std::uint32_t>(blockAlign) /
              static_cast<std::uint32_t>(framesPerBlock));
    out.Word(static_cast<std::uint32_t>(blockAlign));
    out.Word(4);
    // Bytes of format data that follow this field: two words for the frame and pair counts, then
    // four bytes per coefficient pair, 32 in all.
    out.Word(4 + 4 * static_cast<std::uint32_t>(MsAdpcmCoefficients.size()));
    out.Word(static_cast<std::uint32_t>(framesPerBlock));
    out.Word(static_cast<std::uint32_t>(MsAdpcmCoefficients.size()));
    for (const auto& [c1, c2] : MsAdpcmCoefficients) {
        out.Word(static_cast<std::uint16_t>(c1));
        out.Word(static_cast<std::uint16_t>(c2));
    }
    out.End(format);
    const std::size_t fact = out.Begin("fact");
    // Counts input frames without the silence that fills the last block: 1200 frames in blocks of
    // 500 are stored as 1500, yet 1200 is written here.
    out.Dword(static_cast<std::uint32_t>(interleaved.size() / static_cast<std::size_t>(channels)));
    out.End(fact);
    const std::size_t data = out.Begin("data");
    out.Bytes(EncodeMsAdpcm(interleaved, channels, blockAlign));
    out.End(data);
    const std::size_t list = out.Begin("LIST");
    out.Tag("INFO");
    for (const auto& [tag, text] : info) {
        const std::size_t entry = out.Begin(tag);
        out.Tag(text);
        // The terminating zero belongs to the entry and counts in its size, so "ab" is stored as 3
        // bytes plus a pad byte.
        out.Bytes(std::vector<std::uint8_t>{0});
        out.End(entry);
    }
    out.End(list);
    out.End(riff);
    return out.Take();
}

}  // namespace kestrix::assets
