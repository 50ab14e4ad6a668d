// SPDX-License-Identifier: MIT
#pragma once

#include <pthread.h>

#include <csignal>
#include <string>
#include <thread>
#include <utility>

namespace kestrix::platform {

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

}  // namespace kestrix::platform
