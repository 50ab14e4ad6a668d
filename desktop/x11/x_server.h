// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string>

namespace kestrix::desktop {

// How an X server met a request to connect.
enum class XServerReply {
    Answers,
    // Nothing listens there, or the server turned the connection down.
    Refuses,
    // Connected, but no answer within the patience given: a stopped or hung server.
    Silent,
};

// Asks the X server at the given display name (the DISPLAY variable's when empty), waiting no
// longer than the patience given. When it is Silent, a thread is left waiting on the server,
// which only the end of the process stops.
XServerReply AskXServer(const std::string& display, std::chrono::milliseconds patience);

}  // namespace kestrix::desktop
