// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/audio_sink.h"

namespace kestrix::platform::testing {

// An audio output that writes down what it is asked to do and, when waited on, behaves like one
// of three kinds of device.
class RecordingAudioSink final : public AudioSink {
public:
    enum class Device {
        PlaysInRealTime,  // a sound ends when its length has passed
        NeverEnds,        // a stuck device: waiting lasts until the deadline
        Missing,          // nothing can be heard, so nothing is waited for
    };

    explicit RecordingAudioSink(Device device = Device::PlaysInRealTime) : device_(device) {}

    // "stop", or "start <frames> <channels>x<rate>" for each call, in order.
    std::vector<std::string> Events;
    PcmSound LastSound;

    void Start(PcmSound sound) override {
        Events.push_back("start " + std::to_string(sound.Frames()) + " " +
                         std::to_string(sound.Channels) + "x" + std::to_string(sound.SampleRate));
        started_ = std::chrono::steady_clock::now();
        LastSound = std::move(sound);
    }
    void Stop() override { Events.push_back("stop"); }
    void WaitUntilEnded(std::chrono::steady_clock::time_point deadline) override {
        switch (device_) {
            case Device::PlaysInRealTime:
                std::this_thread::sleep_until(std::min(deadline, started_ + LastSound.Length()));
                break;
            case Device::NeverEnds:
                std::this_thread::sleep_until(deadline);
                break;
            case Device::Missing:
                break;
        }
    }

private:
    Device device_;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace kestrix::platform::testing
