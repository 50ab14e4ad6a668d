// SPDX-License-Identifier: MIT
#include "desktop/sound/pulse_audio_sink.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "tests/desktop/sound/wave_fixtures.h"

namespace kestrix::desktop {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A thread of a loaded machine under the sanitizers can wait this long for a core: bounds on a
// limit allow for it. What must end at once is bounded by the wait it must not make: the
// server's time to answer.
constexpr Clock::duration Slack = 1s;
constexpr PulseAudioSink::Timing Defaults{};

std::shared_ptr<const PcmSound> OneSecond() {
    return std::make_shared<const PcmSound>(
        PcmSound{22050, 1, testing::Tone(22050, 1, 22050, 440.0)});
}

// A stand-in for the sound server on a private socket, named to the client library through
// PULSE_SERVER. It behaves like a server that is stopped (takes connections and never answers)
// or one that dies (drops every connection at once), and counts the connections.
class FakeServer {
public:
    enum class Behaviour { NeverAnswers, HangsUp };

    explicit FakeServer(Behaviour behaviour) {
        path_ = std::filesystem::temp_directory_path() /
                ("kestrix-fake-pulse-" + std::to_string(getpid()) + "-" + std::to_string(next_++));
        std::filesystem::remove(path_);
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path_.c_str());
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(listener_, 16), 0);
        setenv("PULSE_SERVER", ("unix:" + path_.string()).c_str(), 1);
        acceptor_ = std::thread([this, behaviour] {
            while (true) {
                const int client = accept(listener_, nullptr, nullptr);
                if (client < 0) {
                    return;
                }
                ++connections_;
                if (behaviour == Behaviour::HangsUp) {
                    close(client);
                } else {
                    held_.push_back(client);
                }
            }
        });
    }
    ~FakeServer() {
        shutdown(listener_, SHUT_RDWR);
        acceptor_.join();
        close(listener_);
        for (const int client : held_) {
            close(client);
        }
        std::filesystem::remove(path_);
        unsetenv("PULSE_SERVER");
    }
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    int Connections() const { return connections_; }

private:
    static inline int next_ = 0;
    std::filesystem::path path_;
    int listener_ = -1;
    std::thread acceptor_;
    std::vector<int> held_;
    std::atomic<int> connections_ = 0;
};

// What the process writes to its standard error while this lives, kept in a file instead: the
// sound library's own messages go straight to the descriptor.
class StandardErrorCapture {
public:
    StandardErrorCapture() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(fileno(file_), STDERR_FILENO);
    }
    ~StandardErrorCapture() {
        Restore();
        std::fclose(file_);
    }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Gives standard error back and returns what was written to it meanwhile.
    std::string Taken() {
        Restore();
        std::string text;
        std::rewind(file_);
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
            text += static_cast<char>(c);
        }
        return text;
    }

private:
    void Restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }

    std::FILE* file_;
    int saved_ = -1;
};

// How long waiting for a one-second sound held the caller.
Clock::duration TimeToEnd(PulseAudioSink& sink) {
    const auto start = Clock::now();
    sink.Start(OneSecond());
    sink.WaitUntilEnded(start + 3s);
    return Clock::now() - start;
}

// Creating the sink, or stopping it, must cost nothing: the server is first reached when a
// sound is started.
TEST(PulseAudioSink, ReachesForTheServerOnlyWhenASoundStarts) {
    FakeServer server(FakeServer::Behaviour::HangsUp);
    {
        PulseAudioSink sink;
        sink.Stop();
        sink.WaitUntilEnded(Clock::now() + 1s);
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(server.Connections(), 0);
        sink.Start(OneSecond());
        sink.WaitUntilEnded(Clock::now() + 1s);
    }
    EXPECT_EQ(server.Connections(), 1);
}

// Without a server every sound is silent at once, with nothing said on standard error.
TEST(PulseAudioSink, WithoutAServerEverySoundEndsAtOnceAndSilently) {
    setenv("PULSE_SERVER", "unix:/nonexistent/kestrix-no-server", 1);
    StandardErrorCapture standardError;
    {
        PulseAudioSink sink;
        for (int i = 0; i < 3; ++i) {
            EXPECT_LT(TimeToEnd(sink), Defaults.Answer) << "sound " << i;
        }
        EXPECT_FALSE(sink.Connected());
    }
    EXPECT_EQ(standardError.Taken(), "");
    unsetenv("PULSE_SERVER");
}

// A server that dies: the sound ends as soon as the connection drops, and the next sound tries
// afresh.
TEST(PulseAudioSink, AServerThatHangsUpEndsTheSound) {
    FakeServer server(FakeServer::Behaviour::HangsUp);
    PulseAudioSink sink;
    EXPECT_LT(TimeToEnd(sink), Defaults.Answer);
    EXPECT_LT(TimeToEnd(sink), Defaults.Answer);
    EXPECT_EQ(server.Connections(), 2);
}

// A stopped server takes the connection and never answers: the sound is given up once the
// server has had its time to answer, every sound alike, and the sink still ends at once.
TEST(PulseAudioSink, AServerThatNeverAnswersIsGivenUp) {
    FakeServer server(FakeServer::Behaviour::NeverAnswers);
    PulseAudioSink::Timing timing;
    std::optional<PulseAudioSink> sink(timing);
    for (int i = 0; i < 2; ++i) {
        const Clock::duration held = TimeToEnd(*sink);
        EXPECT_GE(held, timing.Answer - 10ms) << "sound " << i;
        EXPECT_LT(held, timing.Answer + Slack) << "sound " << i;
    }
    sink->Start(OneSecond());
    const auto start = Clock::now();
    sink.reset();
    EXPECT_LT(Clock::now() - start, timing.Answer);
}

// Sounds started and stopped faster than the audio thread takes them, then the sink destroyed
// at once: nothing may be left behind or run after it is gone.
TEST(PulseAudioSink, ClosesCleanlyWithSoundsInFlight) {
    FakeServer server(FakeServer::Behaviour::NeverAnswers);
    const auto start = Clock::now();
    {
        PulseAudioSink sink;
        for (int i = 0; i < 50; ++i) {
            sink.Start(OneSecond());
            sink.Stop();
        }
        sink.WaitUntilEnded(Clock::now() + 1s);
    }
    // Shorter than one of the sounds, or than the wait above given up: nothing waited for the
    // server to answer, or for a sound to play.
    EXPECT_LT(Clock::now() - start, 1s);
}

}  // namespace
}  // namespace kestrix::desktop
