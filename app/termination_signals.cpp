// SPDX-License-Identifier: MIT
#include "app/termination_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include <QSocketNotifier>

namespace kestrix::app {

namespace {

constexpr std::array<int, 3> EndingSignals{SIGTERM, SIGINT, SIGHUP};

// A session's end stops its processes with SIGTERM and SIGHUP sent together: the two are one
// request to end, whichever arrives first.
bool IsSessionStopPair(int first, int second) {
    return (first == SIGTERM && second == SIGHUP) || (first == SIGHUP && second == SIGTERM);
}

// What the handler may touch: lock-free atomics, so safe to use from a signal handler.
std::atomic<int> signalWriteEnd{-1};
// The signal that began the ending, 0 before one came.
std::atomic<int> firstSignal{0};
// Whether the ending has already taken in the partner of its first signal.
std::atomic<bool> partnerTaken{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

extern "C" void OnEndingSignal(int signalNumber) {
    const int savedErrno = errno;
    int first = 0;
    if (firstSignal.compare_exchange_strong(first, signalNumber)) {
        const auto byte = static_cast<unsigned char>(signalNumber);
        // Non-blocking: with the socket full, one byte already waits, which is enough.
        [[maybe_unused]] const ssize_t written = write(signalWriteEnd.load(), &byte, 1);
    } else if (!IsSessionStopPair(first, signalNumber) || partnerTaken.exchange(true)) {
        // Asked again while the first request is served: whatever holds the program up, the
        // user wants it gone now.
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
    }
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals() {
    std::array<int, 2> ends{-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends.data()) != 0) {
        // Without the socket the signals keep their default action, which still ends the program.
        return;
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    signalWriteEnd.store(writeEnd_);
    firstSignal.store(0);
    partnerTaken.store(false);
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Drain);

    struct sigaction action{};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on, so a signal never shows up as a failed read elsewhere.
    action.sa_flags = SA_RESTART;
    sigemptyset(&handled_);
    for (const int signalNumber : EndingSignals) {
        struct sigaction before{};
        if (sigaction(signalNumber, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) {
            continue;
        }
        if (sigaction(signalNumber, &action, nullptr) == 0) {
            sigaddset(&handled_, signalNumber);
        }
    }
}

TerminationSignals::~TerminationSignals() {
    if (readEnd_ < 0) {
        return;
    }
    for (const int signalNumber : EndingSignals) {
        if (sigismember(&handled_, signalNumber) == 1) {
            std::signal(signalNumber, SIG_DFL);
        }
    }
    signalWriteEnd.store(-1);
    // The notifier, a child, goes with this object; it stops watching before the pipe closes.
    notifier_->setEnabled(false);
    close(readEnd_);
    close(writeEnd_);
}

bool TerminationSignals::Asked() const {
    return readEnd_ >= 0 && firstSignal.load() != 0;
}

void TerminationSignals::Drain() {
    unsigned char byte = 0;
    int last = 0;
    while (read(readEnd_, &byte, 1) == 1) {
        last = byte;
    }
    if (last != 0) {
        Q_EMIT Requested(last);
    }
}

}  // namespace kestrix::app
