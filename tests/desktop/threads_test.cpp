// SPDX-License-Identifier: MIT
#include "desktop/threads.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <chrono>
#include <future>
#include <thread>

namespace kestrix::desktop {
namespace {

using std::chrono::milliseconds;

// A named thread that runs until its end is released; detached, so nothing but the wait can
// tell when it has really gone.
std::promise<void> StartNamedThread(const char* name) {
    std::promise<void> release;
    std::promise<void> named;
    std::future<void> isNamed = named.get_future();
    std::thread([name, end = release.get_future(), named = std::move(named)]() mutable {
        pthread_setname_np(pthread_self(), name);
        named.set_value();
        end.wait();
    }).detach();
    isNamed.wait();
    return release;
}

TEST(Threads, WaitsForANamedThreadToBeGoneAndGivesUpOnOneThatStays) {
    std::promise<void> release = StartNamedThread("kx-exit-test");

    EXPECT_FALSE(WaitForThreadsNamed("kx-exit-test", milliseconds(30)));

    release.set_value();
    EXPECT_TRUE(WaitForThreadsNamed("kx-exit-test", milliseconds(2000)));
    // Gone from the kernel's list, not merely past its last line of code.
    EXPECT_TRUE(WaitForThreadsNamed("kx-exit-test", milliseconds(0)));
}

}  // namespace
}  // namespace kestrix::desktop
