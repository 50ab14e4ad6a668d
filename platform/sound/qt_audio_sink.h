// SPDX-License-Identifier: MIT
#pragma once

#include <QAudioDevice>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/sound/audio_sink.h"

class QThread;

namespace kestrix::platform {

// The desktop's audio output through Qt Multimedia, driven from a thread of its own: the caller
// never waits for the audio stack to start up or for a device to open, and the sound keeps
// playing while the caller's thread is busy. Nothing of Qt Multimedia is touched before the
// first sound is started.
class QtAudioSink final : public AudioSink {
public:
    // Picks the output for each sound; a null device means there is none and all is silent.
    using DeviceChooser = std::function<QAudioDevice()>;

    // The desktop's default output.
    static QAudioDevice DefaultDevice();

    explicit QtAudioSink(DeviceChooser chooser = DefaultDevice);
    ~QtAudioSink() override;
    QtAudioSink(const QtAudioSink&) = delete;
    QtAudioSink& operator=(const QtAudioSink&) = delete;

    void Start(PcmSound sound) override;
    void Stop() override;
    void WaitUntilEnded(std::chrono::steady_clock::time_point deadline) override;

private:
    class Output;

    // Starts the audio thread on first use.
    Output& TheOutput();
    // Called from the audio thread when the sound of this start has ended or cannot be heard.
    void Ended(std::uint64_t start);

    DeviceChooser chooser_;
    std::unique_ptr<QThread> thread_;
    Output* output_ = nullptr;

    std::mutex mutex_;
    std::condition_variable endedChanged_;
    std::uint64_t lastStart_ = 0;
    std::uint64_t lastEnded_ = 0;
};

}  // namespace kestrix::platform
