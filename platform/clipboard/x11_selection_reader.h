// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "core/text_clipboard.h"

namespace kestrix::platform {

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
    // A text longer than this is refused as not arriving whole.
    std::size_t MaxBytes = std::size_t{256} << 20;
};

// The X clipboard's text as its owner sent it.
struct SelectionText {
    core::ClipboardText::Status Result = core::ClipboardText::Status::NoText;
    // The bytes up to the first NUL.
    std::string Bytes;
    // UTF-8 when the owner answered for UTF8_STRING, else Latin-1.
    bool Utf8 = false;
};

// Reads the CLIPBOARD selection of the X display named by DISPLAY, asking for UTF8_STRING and,
// when the owner has no such form, for STRING; texts sent piece by piece (INCR) are joined. It
// uses a connection of its own, so that it can wait with a limit, which the toolkit's clipboard
// does not offer. An owner that does not answer in time, breaks off or sends too much gives
// CannotOpen; no owner, or an owner with nothing that is text, gives NoText. Must not be used
// while this process owns the selection: the toolkit would have to answer on the thread that
// waits here.
SelectionText ReadClipboardSelection(const SelectionPatience& patience = {});

}  // namespace kestrix::platform
