// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/text_clipboard.h"

namespace kestrix::desktop {

// The longest text a paste takes. The display shows two dozen characters and no number is longer
// than a few hundred; two megabytes more than cover any text that is meant to be a number, and
// keep the cost of the largest paste to tens of milliseconds and megabytes. A longer text is
// refused as a paste that cannot be had.
inline constexpr std::size_t MaxPasteBytes = std::size_t{2} << 20;

// How long a paste may wait on the program that owns the X clipboard, and how much it takes.
// An owner that never answers, stops half-way through a long text or sends it a trickle at a
// time must not hold the window for longer than a person would wait for a key to respond.
struct SelectionPatience {
    // For the whole transfer, from the request to the last piece, however the owner paces it.
    std::chrono::milliseconds Whole{1000};
    // And this much more for each mebibyte of a long text that has come. A busy machine takes
    // longer over the few dozen pieces a long text comes in, and should not turn the longest
    // paste into an error for it; an owner that trickles a few bytes at a time earns nothing.
    std::chrono::milliseconds PerMebibyte{1000};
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
// another property or none, answers with something that is not text, changes the type of its
// pieces or sends too much gives CannotOpen; no owner, or an owner with no text form at all,
// gives NoText. The wait also ends, with CannotOpen, as soon as `interrupt` (a descriptor, -1 for
// none) has something to read: the program has been asked to end, and nothing it reads stays.
// Must not be used while this process owns the selection: the toolkit would have to answer on
// the thread that waits here.
SelectionText ReadClipboardSelection(const std::string& display, int interrupt = -1,
                                     const SelectionPatience& patience = {});

// The pieces of a text sent piece by piece, joined. They make one text only if every one has
// the type and format of the first: bytes of two encodings side by side read as neither.
class PiecewiseText {
public:
    explicit PiecewiseText(std::size_t maxBytes) : maxBytes_(maxBytes) {}

    // Adds a piece that is not the last, empty one. False, with nothing added, when its type or
    // format differs from the first piece's, or the text would grow past the longest taken.
    bool Add(std::uint32_t type, std::uint8_t format, std::string_view bytes);

    std::size_t Size() const { return bytes_.size(); }
    std::size_t Room() const { return maxBytes_ - bytes_.size(); }
    std::string Take() { return std::move(bytes_); }

private:
    std::size_t maxBytes_;
    std::optional<std::uint32_t> type_;
    std::uint8_t format_ = 0;
    std::string bytes_;
};

}  // namespace kestrix::desktop
