// SPDX-License-Identifier: MIT
#include "app/exit_threads.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define KESTRIX_LEAK_CHECK_AT_EXIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRIX_LEAK_CHECK_AT_EXIT 1
#endif
#endif

namespace kestrix::app {

namespace {

bool ThreadNamedRuns(std::string_view name) {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string threadName;
        if (std::getline(comm, threadName) && threadName == name) {
            return true;
        }
    }
    return false;
}

#ifdef KESTRIX_LEAK_CHECK_AT_EXIT
void WaitForQtThreads() {
    // Qt names a thread after its class, cut to the kernel's 15 characters.
    WaitForThreadsNamed("QDBusConnection", std::chrono::milliseconds(200));
}
#endif

}  // namespace

bool WaitForThreadsNamed(std::string_view name, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (ThreadNamedRuns(name)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void LetQtThreadsEndBeforeTheLeakCheck() {
#ifdef KESTRIX_LEAK_CHECK_AT_EXIT
    std::atexit(WaitForQtThreads);
#endif
}

}  // namespace kestrix::app
