// SPDX-License-Identifier: MIT
#include "desktop/threads.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <type_traits>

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

// Started once, as it is made: nothing can start it again, nor put another thread in its place.
static_assert(!std::is_default_constructible_v<LeavableThread>);
static_assert(!std::is_copy_assignable_v<LeavableThread> &&
              !std::is_move_assignable_v<LeavableThread>);
template <typename Thread>
concept StartsAgain = requires(Thread& thread) { thread.Start("again", [] {}); };
static_assert(!StartsAgain<LeavableThread>);

TEST(LeavableThread, IsWaitedForAsItGoesUnlessItsOwnerSaidOtherwise) {
    // A slow body: the owner that did not say how long it would wait waits for it to end.
    std::atomic<bool> finished = false;
    {
        const LeavableThread thread("kx-join-test", [&finished] {
            std::this_thread::sleep_for(milliseconds(100));
            finished = true;
        });
    }
    EXPECT_TRUE(finished);
    EXPECT_TRUE(WaitForThreadsNamed("kx-join-test", milliseconds(0)));

    // A body that ends within the limit is joined there.
    LeavableThread quick("kx-quick-test", [] {});
    EXPECT_TRUE(quick.LeaveWithin(milliseconds(10000)));
    EXPECT_TRUE(WaitForThreadsNamed("kx-quick-test", milliseconds(0)));
    EXPECT_TRUE(quick.LeaveWithin(milliseconds(0)));
}

TEST(LeavableThread, ABodyLeftBehindOutlivesItsOwnerOnItsOwnShare) {
    std::promise<void> release;
    auto share = std::make_shared<std::atomic<int>>(0);
    {
        LeavableThread thread("kx-left-test", [share, end = release.get_future()]() mutable {
            end.wait();
            ++*share;
        });
        EXPECT_FALSE(thread.LeaveWithin(milliseconds(30)));
        // Left once, it stays left: the owner goes without waiting.
        EXPECT_FALSE(thread.LeaveWithin(milliseconds(0)));
    }
    EXPECT_EQ(*share, 0);
    // The body ends after its owner has gone, on what it holds of its own.
    release.set_value();
    EXPECT_TRUE(WaitForThreadsNamed("kx-left-test", milliseconds(10000)));
    EXPECT_EQ(*share, 1);
}

}  // namespace
}  // namespace kestrix::desktop
