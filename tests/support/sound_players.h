// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "desktop/sound/sound_player.h"

namespace kestrix::testing {

// Hands every sound it is asked for to `record`, in order: "RCLICK" for a sound that plays on,
// "sync RPOP" for one played to its end. What `record` does with it (a list, a count, a list
// shared with another thread under its lock) is the test's business.
class RecordingPlayer final : public desktop::SoundPlayer {
public:
    explicit RecordingPlayer(std::function<void(std::string)> record)
        : record_(std::move(record)) {}

    void PlayAsync(std::string_view name) override { record_(std::string(name)); }
    void PlaySync(std::string_view name) override { record_("sync " + std::string(name)); }

private:
    std::function<void(std::string)> record_;
};

}  // namespace kestrix::testing
