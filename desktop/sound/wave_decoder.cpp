// SPDX-License-Identifier: MIT
#include "desktop/sound/wave_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace kestrix::desktop {

namespace {

constexpr std::size_t ChunkHeaderSize = 8;
constexpr int MaxChannels = 8;
constexpr int MinSampleRate = 1000;
constexpr int MaxSampleRate = 384000;
constexpr sf_count_t ReadFrames = 4096;

std::uint32_t ReadDword(std::span<const std::byte> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= std::to_integer<std::uint32_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

bool TagIs(std::span<const std::byte> bytes, std::size_t at, std::string_view tag) {
    return std::memcmp(bytes.data() + at, tag.data(), 4) == 0;
}

struct Layout {
    // Frames the fact chunk says are meant to be heard; compressed formats pad their last block.
    std::optional<std::int64_t> FactFrames;
};

// Walks the RIFF chunk list before libsndfile sees the file: every chunk must lie inside the
// RIFF chunk and the RIFF chunk inside the buffer, with one format chunk ahead of the data.
// libsndfile forgives lengths that run past the end and would play what is left; a cue whose
// sizes are wrong is damaged and stays silent instead.
std::optional<Layout> CheckLayout(std::span<const std::byte> file) {
    if (file.size() < 12 || !TagIs(file, 0, "RIFF") || !TagIs(file, 8, "WAVE")) {
        return std::nullopt;
    }
    const std::uint64_t riffEnd = std::uint64_t{ReadDword(file, 4)} + ChunkHeaderSize;
    if (riffEnd > file.size()) {
        return std::nullopt;
    }
    Layout layout;
    bool format = false;
    bool data = false;
    std::uint64_t at = 12;
    while (at + ChunkHeaderSize <= riffEnd) {
        const auto here = static_cast<std::size_t>(at);
        const std::uint64_t size = ReadDword(file, here + 4);
        const std::uint64_t bodyEnd = at + ChunkHeaderSize + size;
        if (bodyEnd > riffEnd) {
            return std::nullopt;
        }
        if (TagIs(file, here, "fmt ")) {
            if (format || data) {
                return std::nullopt;
            }
            format = true;
        } else if (TagIs(file, here, "data")) {
            if (!format || data) {
                return std::nullopt;
            }
            data = true;
        } else if (TagIs(file, here, "fact") && size >= 4) {
            layout.FactFrames = ReadDword(file, here + ChunkHeaderSize);
        }
        at = bodyEnd + size % 2;
    }
    if (!data) {
        return std::nullopt;
    }
    return layout;
}

// libsndfile reads the file through these callbacks; each one stays inside the buffer.
struct MemoryFile {
    std::span<const std::byte> Bytes;
    sf_count_t Position = 0;
};

sf_count_t Length(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->Bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto& file = *static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file.Bytes.size());
    sf_count_t base = 0;
    if (whence == SEEK_CUR) {
        base = file.Position;
    } else if (whence == SEEK_END) {
        base = size;
    }
    // Positions outside the buffer are refused; a read can then only come from inside it.
    if (offset < -base || offset > size - base) {
        return -1;
    }
    file.Position = base + offset;
    return file.Position;
}

sf_count_t Read(void* destination, sf_count_t count, void* user) {
    auto& file = *static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file.Bytes.size());
    const sf_count_t available = std::clamp<sf_count_t>(size - file.Position, 0, size);
    const sf_count_t taken = std::clamp<sf_count_t>(count, 0, available);
    std::memcpy(destination, file.Bytes.data() + file.Position, static_cast<std::size_t>(taken));
    file.Position += taken;
    return taken;
}

sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t Tell(void* user) {
    return static_cast<MemoryFile*>(user)->Position;
}

struct CloseSoundFile {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

std::optional<PcmSound> DecodeWave(std::span<const std::byte> file) {
    const std::optional<Layout> layout = CheckLayout(file);
    if (!layout) {
        return std::nullopt;
    }
    MemoryFile memory{file};
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, CloseSoundFile> sound(
        sf_open_virtual(&io, SFM_READ, &info, &memory));
    if (!sound || (info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV || info.channels < 1 ||
        info.channels > MaxChannels || info.samplerate < MinSampleRate ||
        info.samplerate > MaxSampleRate || info.frames <= 0) {
        return std::nullopt;
    }
    // Decoding in pieces until the data runs out keeps memory tied to what the file really
    // holds, whatever frame count its header claims.
    PcmSound pcm{info.samplerate, info.channels, {}};
    std::vector<std::int16_t> piece(static_cast<std::size_t>(ReadFrames * info.channels));
    sf_count_t total = 0;
    while (total < info.frames) {
        const sf_count_t got =
            sf_readf_short(sound.get(), piece.data(), std::min(ReadFrames, info.frames - total));
        if (got <= 0) {
            break;
        }
        pcm.Samples.insert(pcm.Samples.end(), piece.begin(), piece.begin() + got * info.channels);
        total += got;
    }
    if (total != info.frames) {
        return std::nullopt;
    }
    if (layout->FactFrames && *layout->FactFrames < total) {
        pcm.Samples.resize(static_cast<std::size_t>(*layout->FactFrames * info.channels));
    }
    if (pcm.Samples.empty()) {
        return std::nullopt;
    }
    return pcm;
}

}  // namespace kestrix::desktop
