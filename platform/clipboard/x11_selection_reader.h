// SPDX-License-Identifier: MIT
#pragma once

#include <sys/socket.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "core/text_clipboard.h"

namespace kestrix::platform {

// The longest text a paste takes. The display shows two dozen characters and no number is longer
// than a few hundred; two megabytes more than cover any text that is meant to be a number, and
// keep the cost of the largest paste to tens of milliseconds and megabytes. A longer text is
// refused as a paste that cannot be had.
inline constexpr std::size_t MaxPasteBytes = std::size_t{2} << 20;

// How long a paste may wait on the program that owns the X clipboard, and how much it takes.
// An owner that never answers, or stops half-way through a long text, must not hold the window
// for longer than a person would wait for a key to respond.
struct SelectionPatience {
    // From the request until the owner's first answer.
    std::chrono::milliseconds FirstAnswer{1000};
    // Between two pieces of a text sent piece by piece.
    std::chrono::milliseconds NextPiece{1000};
    // For the whole transfer, however steadily the pieces come.
    std::chrono::milliseconds Whole{4000};
    // A text longer than this is refused.
    std::size_t MaxBytes = MaxPasteBytes;
    // Events handled in one paste, whatever they are. A transfer needs two for each piece; a
    // program that floods the reader with events makes the paste fail instead of growing it.
    std::size_t MaxEvents = 65536;
};

// The X clipboard's text as its owner sent it.
struct SelectionText {
    core::ClipboardText::Status Result = core::ClipboardText::Status::NoText;
    // The bytes up to the first NUL.
    std::string Bytes;
    // UTF-8 when the owner answered with UTF8_STRING, else Latin-1.
    bool Utf8 = false;
};

// Reads the CLIPBOARD selection of the X display with the given name, asking for UTF8_STRING
// and, when the owner has no such form, for STRING; texts sent piece by piece (INCR) are joined.
// It uses a connection of its own, so that it can wait with a limit, which the toolkit's
// clipboard does not offer. An owner that does not answer in time, breaks off, answers in
// another property or none, answers with something that is not text, or sends too much gives
// CannotOpen; no owner, or an owner with no text form at all, gives NoText. Must not be used
// while this process owns the selection: the toolkit would have to answer on the thread that
// waits here.
SelectionText ReadClipboardSelection(const std::string& display,
                                     const SelectionPatience& patience = {});

// The display name that reaches the X server at the other end of a connection's socket: ":N"
// for the server's local socket, "host:N" over TCP; nothing for any other kind of socket.
std::optional<std::string> XDisplayNameOfPeer(const sockaddr* address, socklen_t size);
std::optional<std::string> XDisplayNameOfSocket(int socket);

}  // namespace kestrix::platform
