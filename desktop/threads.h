// SPDX-License-Identifier: MIT
#pragma once

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace kestrix::desktop {

// Waits until no thread of this process bears the name, or the time is up. True when none is
// left. A thread's name is what the kernel keeps for it, at most 15 characters.
bool WaitForThreadsNamed(std::string_view name, std::chrono::milliseconds limit);

// Starts a helper thread that takes none of the process's asynchronous signals, so that a
// termination request always reaches the user-interface thread, which ends the program in order.
template <typename Body>
std::thread StartWorkerThread(const char* name, Body body) {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    for (const int synchronous : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP}) {
        sigdelset(&all, synchronous);
    }
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    std::thread thread([name = std::string(name), body = std::move(body)]() mutable {
        pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
        body();
    });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return thread;
}

// A worker thread whose body makes a call that cannot be cancelled (a decoder, loading a
// library, a connection with no time limit of its own). It starts as it is made, and only then:
// there is no starting it again. Its owner waits for the body to return as the object goes, unless
// it has said beforehand how long it will wait at most (LeaveWithin); a body still running then is
// left to run to the end of the process, so it must hold its own share of whatever it touches.
class LeavableThread {
public:
    template <typename Body>
    LeavableThread(const char* name, Body body)
        : thread_(StartWorkerThread(name, [ended = ended_, body = std::move(body)]() mutable {
              body();
              const std::lock_guard lock(ended->Mutex);
              ended->Done = true;
              ended->Changed.notify_all();
          })) {}
    ~LeavableThread() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    LeavableThread(const LeavableThread&) = delete;
    LeavableThread& operator=(const LeavableThread&) = delete;

    // Joins the thread if its body returns within `limit`, and leaves it behind otherwise.
    // Returns whether it was joined; once it has been joined or left, this returns that at once.
    bool LeaveWithin(std::chrono::milliseconds limit) {
        if (!thread_.joinable()) {
            return !left_;
        }
        bool done = false;
        {
            std::unique_lock lock(ended_->Mutex);
            done = ended_->Changed.wait_for(lock, limit, [this] { return ended_->Done; });
        }
        if (done) {
            thread_.join();
        } else {
            thread_.detach();
        }
        left_ = !done;
        return done;
    }

private:
    struct Ended {
        std::mutex Mutex;
        std::condition_variable Changed;
        bool Done = false;
    };
    // Made before the thread, which holds a share of it from its first instruction.
    const std::shared_ptr<Ended> ended_ = std::make_shared<Ended>();
    std::thread thread_;
    bool left_ = false;
};

}  // namespace kestrix::desktop
