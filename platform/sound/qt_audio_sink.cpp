// SPDX-License-Identifier: MIT
#include "platform/sound/qt_audio_sink.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace kestrix::platform {

// Lives on the audio thread and owns everything of Qt Multimedia.
class QtAudioSink::Output final : public QObject {
public:
    Output(DeviceChooser chooser, std::function<void(std::uint64_t)> ended)
        : chooser_(std::move(chooser)), ended_(std::move(ended)) {}

    void Play(std::uint64_t start, const PcmSound& sound) {
        Halt();
        const QAudioDevice device = chooser_();
        if (device.isNull()) {
            ended_(start);
            return;
        }
        QAudioFormat format;
        format.setSampleRate(sound.SampleRate);
        format.setChannelCount(sound.Channels);
        format.setSampleFormat(QAudioFormat::Int16);
        bytes_ = QByteArray(reinterpret_cast<const char*>(sound.Samples.data()),
                            static_cast<qsizetype>(sound.Samples.size() * sizeof(std::int16_t)));
        buffer_ = new QBuffer(&bytes_, this);
        buffer_->open(QIODevice::ReadOnly);
        sink_ = new QAudioSink(device, format, this);
        playing_ = start;
        QObject::connect(sink_, &QAudioSink::stateChanged, this,
                         [this, start](QAudio::State state) {
                             if (state == QAudio::StoppedState && sink_ != nullptr &&
                                 sink_->error() != QAudio::NoError) {
                                 Finish(start);
                             }
                         });
        sink_->start(buffer_);
        if (sink_->error() != QAudio::NoError && sink_->error() != QAudio::UnderrunError) {
            Finish(start);
            return;
        }
        // The sound has ended when its length has passed; the sink is left to drain the tail
        // still buffered in the device and is let go only when the next sound comes.
        const auto length = std::chrono::ceil<std::chrono::milliseconds>(sound.Length());
        endTimer_ = new QTimer(this);
        endTimer_->setSingleShot(true);
        endTimer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(endTimer_, &QTimer::timeout, this, [this, start] { Finish(start); });
        endTimer_->start(length);
    }

    // Cuts off the playing sound and lets go of the output.
    void Halt() {
        if (sink_ != nullptr) {
            sink_->stop();
        }
        if (playing_ != 0) {
            Finish(playing_);
        }
        // Each is forgotten as it is deleted: a signal sent while one goes finds it gone.
        delete std::exchange(endTimer_, nullptr);
        delete std::exchange(sink_, nullptr);
        delete std::exchange(buffer_, nullptr);
        bytes_.clear();
    }

private:
    void Finish(std::uint64_t start) {
        if (playing_ == start) {
            playing_ = 0;
        }
        ended_(start);
    }

    DeviceChooser chooser_;
    std::function<void(std::uint64_t)> ended_;
    QByteArray bytes_;
    QBuffer* buffer_ = nullptr;
    QAudioSink* sink_ = nullptr;
    QTimer* endTimer_ = nullptr;
    std::uint64_t playing_ = 0;
};

QAudioDevice QtAudioSink::DefaultDevice() {
    return QMediaDevices::defaultAudioOutput();
}

QtAudioSink::QtAudioSink(DeviceChooser chooser) : chooser_(std::move(chooser)) {}

QtAudioSink::~QtAudioSink() {
    if (!thread_) {
        return;
    }
    // The output's Qt Multimedia objects belong to the audio thread: the sound stops there, and
    // the output is deleted there when the thread finishes.
    Output* output = std::exchange(output_, nullptr);
    QMetaObject::invokeMethod(
        output, [output] { output->Halt(); }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
}

QtAudioSink::Output& QtAudioSink::TheOutput() {
    if (!thread_) {
        thread_ = std::make_unique<QThread>();
        thread_->setObjectName(QStringLiteral("kestrix-sound"));
        output_ = new Output(chooser_, [this](std::uint64_t start) { Ended(start); });
        output_->moveToThread(thread_.get());
        QObject::connect(thread_.get(), &QThread::finished, output_, &QObject::deleteLater);
        thread_->start();
    }
    return *output_;
}

void QtAudioSink::Start(PcmSound sound) {
    std::uint64_t start = 0;
    {
        const std::lock_guard lock(mutex_);
        start = ++lastStart_;
    }
    Output& output = TheOutput();
    auto shared = std::make_shared<const PcmSound>(std::move(sound));
    QMetaObject::invokeMethod(
        &output, [&output, start, shared] { output.Play(start, *shared); }, Qt::QueuedConnection);
}

void QtAudioSink::Stop() {
    if (!thread_) {
        return;
    }
    Output& output = TheOutput();
    QMetaObject::invokeMethod(
        &output, [&output] { output.Halt(); }, Qt::QueuedConnection);
}

void QtAudioSink::WaitUntilEnded(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    endedChanged_.wait_until(lock, deadline, [this] { return lastEnded_ >= lastStart_; });
}

void QtAudioSink::Ended(std::uint64_t start) {
    {
        const std::lock_guard lock(mutex_);
        lastEnded_ = std::max(lastEnded_, start);
    }
    endedChanged_.notify_all();
}

}  // namespace kestrix::platform
