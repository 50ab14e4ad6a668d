// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <memory>

#include "desktop/sound/pcm_sound.h"

namespace kestrix::desktop {

// Where decoded sounds are heard: one sound at a time. Every call returns without waiting for
// the device, except WaitUntilEnded, which waits no longer than its deadline.
class AudioSink {
public:
    virtual ~AudioSink() = default;

    // Cuts off the sound this sink is playing, if any, starts this one and returns at once.
    virtual void Start(std::shared_ptr<const PcmSound> sound) = 0;
    // Cuts off the sound this sink is playing, if any.
    virtual void Stop() = 0;
    // Returns once the last sound started has been heard to its end (at once when nothing can
    // be heard), or at the deadline, whichever comes first.
    virtual void WaitUntilEnded(std::chrono::steady_clock::time_point deadline) = 0;
};

}  // namespace kestrix::desktop
