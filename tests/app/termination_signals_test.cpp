// SPDX-License-Identifier: MIT
#include "app/termination_signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace kestrix::app {
namespace {

// The action a signal has now.
void (*ActionOf(int signalNumber))(int) {
    struct sigaction action{};
    sigaction(signalNumber, nullptr, &action);
    return action.sa_handler;
}

// Whoever starts the program with an ending signal ignored (nohup, `trap ''`, a shell's background
// job) keeps it ignored, while it runs and after; the others are taken over, and handed back to
// their default action at the end.
TEST(TerminationSignals, LeavesASignalIgnoredAtStartIgnored) {
    for (const int ignored : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(ignored);
        std::signal(ignored, SIG_IGN);
        {
            const TerminationSignals signals;
            for (const int signalNumber : {SIGHUP, SIGINT, SIGTERM}) {
                if (signalNumber == ignored) {
                    EXPECT_EQ(ActionOf(signalNumber), SIG_IGN);
                } else {
                    EXPECT_NE(ActionOf(signalNumber), SIG_IGN);
                    EXPECT_NE(ActionOf(signalNumber), SIG_DFL);
                }
            }
        }
        for (const int signalNumber : {SIGHUP, SIGINT, SIGTERM}) {
            EXPECT_EQ(ActionOf(signalNumber), signalNumber == ignored ? SIG_IGN : SIG_DFL);
        }
        std::signal(ignored, SIG_DFL);
    }
}

}  // namespace
}  // namespace kestrix::app
