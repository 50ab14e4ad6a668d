// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "desktop/sound/audio_sink.h"

namespace kestrix::desktop {

// The desktop's sound server (PulseAudio, or PipeWire's PulseAudio service), spoken to from a
// thread of its own that never blocks on the server: every exchange has a deadline, so a server
// that is missing, killed or stopped only makes sounds silent. Each sound is a short stream of
// its own, heard to its last sample; the connection is opened with the first sound after a
// quiet spell and closed again once nothing has played for a while, so an idle calculator holds
// nothing open on the server. Nothing is touched before the first sound is started.
class PulseAudioSink final : public AudioSink {
public:
    struct Timing {
        // No sound for this long closes the connection to the server.
        std::chrono::milliseconds IdleClose{1000};
        // A server that takes longer than this to accept a connection or a stream is taken to
        // be hung: that sound is given up and the connection dropped.
        std::chrono::milliseconds Answer{400};
        // A sound not heard to its end this long after its length is given up the same way.
        std::chrono::milliseconds Overrun{1500};
    };

    PulseAudioSink();
    explicit PulseAudioSink(Timing timing);
    ~PulseAudioSink() override;
    PulseAudioSink(const PulseAudioSink&) = delete;
    PulseAudioSink& operator=(const PulseAudioSink&) = delete;

    void Start(std::shared_ptr<const PcmSound> sound) override;
    void Stop() override;
    void WaitUntilEnded(std::chrono::steady_clock::time_point deadline) override;

    // Whether a connection to the sound server is open now.
    bool Connected() const;
    // For the last sound started: the time from Start to the server beginning to play it, once
    // it has.
    std::optional<std::chrono::microseconds> LastStartDelay() const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace kestrix::desktop
