// SPDX-License-Identifier: MIT
#include "desktop/threads.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kestrix::desktop {

namespace {

// Polls the names the kernel lists under /proc for this process's threads until none matches or
// the time is up.
bool ThreadNamedRuns(std::string_view name) {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string threadName;
        // A thread that ends before its name is read yields no line and is passed over.
        if (std::getline(comm, threadName) && threadName == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool WaitForThreadsNamed(std::string_view name, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (ThreadNamedRuns(name)) {
        // Checked after the scan, so a zero limit still gets one look.
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace kestrix::desktop
