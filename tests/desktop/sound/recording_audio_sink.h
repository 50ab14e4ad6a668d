// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "desktop/sound/audio_sink.h"

namespace kestrix::desktop::testing {

// An audio output that writes down what it is asked to do, from whichever thread asks, and,
// when waited on, behaves like one of three kinds of device.
class RecordingAudioSink final : public AudioSink {
public:
    enum class Device {
        PlaysInRealTime,  // a sound ends when its length has passed
        NeverEnds,        // a stuck device: waiting lasts until the deadline
        Missing,          // nothing can be heard, so nothing is waited for
    };

    explicit RecordingAudioSink(Device device = Device::PlaysInRealTime) : device_(device) {}

    void Start(std::shared_ptr<const PcmSound> sound) override {
        const std::lock_guard lock(mutex_);
        events_.push_back("start " + std::to_string(sound->Frames()) + " " +
                          std::to_string(sound->Channels) + "x" +
                          std::to_string(sound->SampleRate));
        started_ = std::chrono::steady_clock::now();
        last_ = std::move(sound);
        changed_.notify_all();
    }
    void Stop() override {
        const std::lock_guard lock(mutex_);
        events_.emplace_back("stop");
        changed_.notify_all();
    }
    void WaitUntilEnded(std::chrono::steady_clock::time_point deadline) override {
        std::unique_lock lock(mutex_);
        const auto end =
            started_ + (last_ != nullptr ? last_->Length() : std::chrono::microseconds{});
        lock.unlock();
        switch (device_) {
            case Device::PlaysInRealTime:
                std::this_thread::sleep_until(std::min(deadline, end));
                break;
            case Device::NeverEnds:
                std::this_thread::sleep_until(deadline);
                break;
            case Device::Missing:
                break;
        }
    }

    // "stop", or "start <frames> <channels>x<rate>" for each call, in order; waits up to two
    // seconds for there to be at least `count` of them, as sounds may start on another thread.
    std::vector<std::string> Events(std::size_t count = 0) const {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(2), [&] { return events_.size() >= count; });
        return events_;
    }
    void ClearEvents() {
        const std::lock_guard lock(mutex_);
        events_.clear();
    }

private:
    const Device device_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> events_;
    std::shared_ptr<const PcmSound> last_;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace kestrix::desktop::testing
