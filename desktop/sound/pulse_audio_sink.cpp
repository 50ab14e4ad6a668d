// SPDX-License-Identifier: MIT
#include "desktop/sound/pulse_audio_sink.h"

#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "desktop/threads.h"

namespace kestrix::desktop {

using Clock = std::chrono::steady_clock;

// What the caller and the audio thread share.
struct PulseAudioSink::Shared {
    explicit Shared(Timing timing)
        : Times(timing), WakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~Shared() {
        if (WakeFd >= 0) {
            close(WakeFd);
        }
    }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    const Timing Times;
    std::mutex Mutex;
    std::condition_variable Changed;

    // Requests, newest only: the sound to start next and whether the playing one is to be cut.
    std::shared_ptr<const PcmSound> Pending;
    std::uint64_t PendingStart = 0;
    bool Cut = false;
    bool Quit = false;

    // Sounds are numbered as they are started; every sound up to LastEnded is over.
    std::uint64_t LastStart = 0;
    std::uint64_t LastEnded = 0;
    bool Connected = false;
    std::optional<std::chrono::microseconds> StartDelay;

    // Wakes the audio thread when a request arrives. It stays readable until the thread has
    // looked, so a request made while the thread is busy is never missed.
    const int WakeFd;

    void Wake() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(WakeFd, &one, sizeof one);
    }
};

namespace {

struct FreeProplist {
    void operator()(pa_proplist* list) const { pa_proplist_free(list); }
};

std::unique_ptr<pa_proplist, FreeProplist> Proplist(
    std::initializer_list<std::pair<const char*, const char*>> entries) {
    std::unique_ptr<pa_proplist, FreeProplist> list(pa_proplist_new());
    for (const auto& [key, value] : entries) {
        pa_proplist_sets(list.get(), key, value);
    }
    return list;
}

// Everything that touches the server, owned by the audio thread alone. Callbacks from libpulse
// only note what happened; Advance() acts on it after each turn of the loop, so no object is
// released from inside a callback that is still using it.
class Output {
public:
    explicit Output(std::shared_ptr<PulseAudioSink::Shared> shared) : shared_(std::move(shared)) {}

    void Run() {
        loop_ = pa_mainloop_new();
        pa_mainloop_api* api = pa_mainloop_get_api(loop_);
        api->io_new(api, shared_->WakeFd, PA_IO_EVENT_INPUT, &Output::OnWake, this);
        while (TakeRequests()) {
            Advance();
            pa_mainloop_prepare(loop_, TimeoutMicroseconds());
            pa_mainloop_poll(loop_);
            pa_mainloop_dispatch(loop_);
            Advance();
        }
        EndSound();
        CloseConnection();
        pa_mainloop_free(loop_);
    }

private:
    // Returns false when the thread is to end.
    bool TakeRequests() {
        std::shared_ptr<const PcmSound> sound;
        std::uint64_t start = 0;
        {
            const std::lock_guard lock(shared_->Mutex);
            if (shared_->Quit) {
                return false;
            }
            if (!shared_->Cut) {
                return true;
            }
            shared_->Cut = false;
            sound = std::exchange(shared_->Pending, nullptr);
            start = shared_->PendingStart;
        }
        EndSound();
        if (sound != nullptr) {
            Begin(std::move(sound), start);
        }
        return true;
    }

    void Begin(std::shared_ptr<const PcmSound> sound, std::uint64_t start) {
        sound_ = std::move(sound);
        start_ = start;
        requested_ = Clock::now();
        answerBy_ = requested_ + shared_->Times.Answer;
        if (context_ == nullptr) {
            OpenConnection();
        }
        if (context_ == nullptr) {
            EndSound();
        }
    }

    void OpenConnection() {
        const auto properties = Proplist({{PA_PROP_APPLICATION_NAME, "Kestrix"},
                                          {PA_PROP_APPLICATION_ID, "kestrix"},
                                          {PA_PROP_APPLICATION_ICON_NAME, "kestrix"}});
        context_ =
            pa_context_new_with_proplist(pa_mainloop_get_api(loop_), "Kestrix", properties.get());
        // No server is started on our behalf: without one, every sound is silent.
        if (context_ != nullptr &&
            pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            CloseConnection();
        }
    }

    void CloseConnection() {
        CloseStream();
        if (context_ != nullptr) {
            pa_context_disconnect(context_);
            pa_context_unref(std::exchange(context_, nullptr));
        }
        SetConnected(false);
    }

    void OpenStream() {
        const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(sound_->SampleRate),
                                    static_cast<std::uint8_t>(sound_->Channels)};
        if (sound_->Channels > static_cast<int>(PA_CHANNELS_MAX) ||
            pa_sample_spec_valid(&format) == 0) {
            EndSound();
            return;
        }
        const auto properties =
            Proplist({{PA_PROP_MEDIA_ROLE, "event"}, {PA_PROP_MEDIA_NAME, "Kestrix sound cue"}});
        stream_ =
            pa_stream_new_with_proplist(context_, "sound cue", &format, nullptr, properties.get());
        if (stream_ == nullptr) {
            EndSound();
            return;
        }
        // A short target latency, so that a cue sounds as the key goes down. The whole cue is
        // written at once; the server keeps what lies beyond the target.
        pa_buffer_attr buffer{};
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(TargetLatencyUs, &format));
        buffer.prebuf = static_cast<std::uint32_t>(-1);
        buffer.minreq = static_cast<std::uint32_t>(-1);
        buffer.fragsize = static_cast<std::uint32_t>(-1);
        pa_stream_set_started_callback(stream_, &Output::OnStarted, this);
        if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr,
                                       nullptr) < 0) {
            EndSound();
        }
    }

    void WriteSound() {
        const auto bytes = sound_->Samples.size() * sizeof(std::int16_t);
        if (pa_stream_write(stream_, sound_->Samples.data(), bytes, nullptr, 0, PA_SEEK_RELATIVE) <
            0) {
            EndSound();
            return;
        }
        // Drained means heard to the end: the server reports it once the last sample is played.
        drain_ = pa_stream_drain(stream_, &Output::OnDrained, this);
        written_ = true;
        drainedBy_ = Clock::now() + std::chrono::ceil<std::chrono::microseconds>(sound_->Length()) +
                     shared_->Times.Overrun;
    }

    void CloseStream() {
        if (drain_ != nullptr) {
            pa_operation_cancel(drain_);
            pa_operation_unref(std::exchange(drain_, nullptr));
        }
        if (stream_ != nullptr) {
            pa_stream_set_started_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(std::exchange(stream_, nullptr));
        }
        written_ = false;
        drained_ = false;
    }

    // The current sound is over, heard or not: its stream goes, and the caller learns of it.
    void EndSound() {
        CloseStream();
        if (sound_ == nullptr) {
            return;
        }
        sound_ = nullptr;
        idleSince_ = Clock::now();
        {
            const std::lock_guard lock(shared_->Mutex);
            shared_->LastEnded = std::max(shared_->LastEnded, start_);
        }
        shared_->Changed.notify_all();
    }

    // Moves the sound along after whatever the server has said.
    void Advance() {
        const auto now = Clock::now();
        if (context_ != nullptr) {
            const pa_context_state_t state = pa_context_get_state(context_);
            if (!PA_CONTEXT_IS_GOOD(state)) {
                // The server went away: the sound is over, and the next one connects afresh.
                EndSound();
                CloseConnection();
            } else if (state == PA_CONTEXT_READY) {
                SetConnected(true);
                if (sound_ != nullptr && stream_ == nullptr) {
                    OpenStream();
                }
            }
        }
        if (stream_ != nullptr) {
            const pa_stream_state_t state = pa_stream_get_state(stream_);
            if (state == PA_STREAM_READY && !written_) {
                WriteSound();
            }
        }
        if (sound_ != nullptr) {
            if (stream_ != nullptr && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))) {
                EndSound();
            } else if (drained_) {
                EndSound();
            } else if ((!written_ && now >= answerBy_) || (written_ && now >= drainedBy_)) {
                // A server that does not answer is hung: nothing more is asked of it.
                EndSound();
                CloseConnection();
            }
        }
        if (sound_ == nullptr && context_ != nullptr &&
            now >= idleSince_ + shared_->Times.IdleClose) {
            CloseConnection();
        }
    }

    // How long the loop may sleep before a deadline needs a look; -1 for no limit.
    int TimeoutMicroseconds() const {
        Clock::time_point next = Clock::time_point::max();
        if (sound_ != nullptr) {
            next = written_ ? drainedBy_ : answerBy_;
        } else if (context_ != nullptr) {
            next = idleSince_ + shared_->Times.IdleClose;
        }
        if (next == Clock::time_point::max()) {
            return -1;
        }
        const auto left = std::chrono::ceil<std::chrono::microseconds>(next - Clock::now());
        return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, 10'000'000));
    }

    void SetConnected(bool connected) {
        const std::lock_guard lock(shared_->Mutex);
        shared_->Connected = connected;
    }

    static void OnWake(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void*) {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto read = ::read(fd, &count, sizeof count);
    }

    static void OnStarted(pa_stream* stream, void* self) {
        auto& output = *static_cast<Output*>(self);
        if (stream == output.stream_) {
            const std::lock_guard lock(output.shared_->Mutex);
            output.shared_->StartDelay = std::chrono::duration_cast<std::chrono::microseconds>(
                Clock::now() - output.requested_);
        }
    }

    static void OnDrained(pa_stream* stream, int success, void* self) {
        auto& output = *static_cast<Output*>(self);
        if (stream == output.stream_ && success != 0) {
            output.drained_ = true;
        }
    }

    static constexpr pa_usec_t TargetLatencyUs = 40'000;

    std::shared_ptr<PulseAudioSink::Shared> shared_;
    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_operation* drain_ = nullptr;
    std::shared_ptr<const PcmSound> sound_;
    std::uint64_t start_ = 0;
    bool written_ = false;
    bool drained_ = false;
    Clock::time_point requested_;
    Clock::time_point answerBy_;
    Clock::time_point drainedBy_;
    Clock::time_point idleSince_;
};

}  // namespace

PulseAudioSink::PulseAudioSink() : PulseAudioSink(Timing{}) {}

PulseAudioSink::PulseAudioSink(Timing timing) : shared_(std::make_shared<Shared>(timing)) {}

PulseAudioSink::~PulseAudioSink() {
    if (!thread_.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(shared_->Mutex);
        shared_->Quit = true;
        shared_->Wake();
    }
    // Every exchange with the server has a deadline, so the thread ends at once, however the
    // server behaves.
    thread_.join();
}

void PulseAudioSink::Start(std::shared_ptr<const PcmSound> sound) {
    const std::lock_guard lock(shared_->Mutex);
    if (!thread_.joinable()) {
        thread_ = StartWorkerThread("kestrix-sound", [shared = shared_] { Output(shared).Run(); });
    }
    shared_->PendingStart = ++shared_->LastStart;
    shared_->Pending = std::move(sound);
    shared_->Cut = true;
    shared_->StartDelay.reset();
    shared_->Wake();
}

void PulseAudioSink::Stop() {
    {
        const std::lock_guard lock(shared_->Mutex);
        if (!thread_.joinable()) {
            return;
        }
        shared_->Pending = nullptr;
        shared_->Cut = true;
        shared_->LastEnded = shared_->LastStart;
        shared_->Wake();
    }
    shared_->Changed.notify_all();
}

void PulseAudioSink::WaitUntilEnded(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(shared_->Mutex);
    shared_->Changed.wait_until(lock, deadline,
                                [this] { return shared_->LastEnded >= shared_->LastStart; });
}

bool PulseAudioSink::Connected() const {
    const std::lock_guard lock(shared_->Mutex);
    return shared_->Connected;
}

std::optional<std::chrono::microseconds> PulseAudioSink::LastStartDelay() const {
    const std::lock_guard lock(shared_->Mutex);
    return shared_->StartDelay;
}

}  // namespace kestrix::desktop
