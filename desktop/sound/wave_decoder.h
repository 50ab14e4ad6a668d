// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "desktop/sound/pcm_sound.h"

namespace kestrix::desktop {

// Decodes a complete RIFF WAVE file held in memory (PCM, Microsoft ADPCM or anything else
// libsndfile reads in a WAVE file) to 16-bit PCM. A file whose chunks do not fit inside it,
// that lacks a format or data chunk, or that decodes to nothing gives no sound at all: a
// damaged cue is skipped rather than played in part. Reads nothing outside `file`.
std::optional<PcmSound> DecodeWave(std::span<const std::byte> file);

}  // namespace kestrix::desktop
