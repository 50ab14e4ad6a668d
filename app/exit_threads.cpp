// SPDX-License-Identifier: MIT
#include "app/exit_threads.h"

#include <chrono>
#include <cstdlib>

#include "desktop/threads.h"

#if defined(__SANITIZE_ADDRESS__)
#define KESTRIX_LEAK_CHECK_AT_EXIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRIX_LEAK_CHECK_AT_EXIT 1
#endif
#endif

namespace kestrix::app {

namespace {

#ifdef KESTRIX_LEAK_CHECK_AT_EXIT
void WaitForQtThreads() {
    // Qt names a thread after its class, cut to the kernel's 15 characters.
    desktop::WaitForThreadsNamed("QDBusConnection", std::chrono::milliseconds(200));
}
#endif

}  // namespace

void LetQtThreadsEndBeforeTheLeakCheck() {
#ifdef KESTRIX_LEAK_CHECK_AT_EXIT
    std::atexit(WaitForQtThreads);
#endif
}

}  // namespace kestrix::app
