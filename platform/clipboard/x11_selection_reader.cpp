// SPDX-License-Identifier: MIT
#include "platform/clipboard/x11_selection_reader.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace kestrix::platform {

namespace {

using Clock = std::chrono::steady_clock;
using Status = core::ClipboardText::Status;

// Also runs for a connection that failed to open, since xcb_connect returns an object that must be
// disconnected even then. Closing the connection makes the server destroy the window made on it,
// so no code here destroys the window itself.
struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

// xcb hands out replies and events as malloc'ed blocks that the caller frees, so delete must not
// be used on them.
struct FreeMalloced {
    void operator()(void* memory) const { std::free(memory); }
};
template <typename T>
using Owned = std::unique_ptr<T, FreeMalloced>;

// Property pieces are asked for in blocks this large (in 32-bit units, as the protocol counts).
constexpr std::uint32_t PieceWords = std::uint32_t{1} << 22;

// One connection and the window that receives the owner's answer.
class SelectionRequest {
public:
    SelectionRequest(Connection connection, int screenNumber)
        : connection_(std::move(connection)), screenNumber_(screenNumber) {}

    // Runs the whole exchange in order: atoms, owner, window, conversion, property. The later
    // steps use the atoms and the window that the earlier ones store in the members.
    SelectionText Read(const SelectionPatience& patience) {
        const Clock::time_point start = Clock::now();
        // Has to be set before the first call of Earliest, which caps deadlines with it.
        whole_ = start + patience.Whole;
        // This one deadline is shared by the atoms, the owner query, both conversion attempts and
        // the first property read; a refused UTF8_STRING does not restart the clock for STRING.
        Clock::time_point deadline = Earliest(start + patience.FirstAnswer);
        if (!InternAtoms(deadline)) {
            return {Status::CannotOpen, {}, false};
        }
        auto owner = Await<xcb_get_selection_owner_reply_t>(
            xcb_get_selection_owner(Raw(), clipboard_).sequence, deadline);
        if (owner == nullptr) {
            return {Status::CannotOpen, {}, false};
        }
        // Nobody owns the selection, so the default result, NoText, is returned rather than a
        // failure.
        if (owner->owner == XCB_NONE) {
            return {};
        }
        if (!MakeWindow()) {
            return {Status::CannotOpen, {}, false};
        }
        for (const xcb_atom_t target : {utf8String_, xcb_atom_t{XCB_ATOM_STRING}}) {
            xcb_convert_selection(Raw(), window_, clipboard_, target, property_, XCB_CURRENT_TIME);
            const std::optional<xcb_atom_t> answered = AwaitSelectionNotify(deadline);
            if (!answered) {
                return {Status::CannotOpen, {}, false};
            }
            if (*answered == XCB_NONE) {
                continue;  // the owner has no such form
            }
            return TakeText(patience, deadline);
        }
        return {};
    }

private:
    xcb_connection_t* Raw() const { return connection_.get(); }

    // With the default limits, a piece awaited from 3500 ms after the start would have until 4500
    // ms, but is cut to 4000 ms.
    Clock::time_point Earliest(Clock::time_point deadline) const {
        return std::min(deadline, whole_);
    }

    // Waits until the connection has something to read; false once the deadline has passed.
    bool WaitReadable(Clock::time_point deadline) const {
        for (;;) {
            // Rounded up, so that a remainder of 0.4 ms still waits 1 ms instead of counting as
            // expired. The time left is worked out again on each turn, so an interrupted poll does
            // not lengthen the wait.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(Raw()) != 0) {
                return false;
            }
            pollfd readable{xcb_get_file_descriptor(Raw()), POLLIN, 0};
            const int ready = poll(&readable, 1, static_cast<int>(left.count()));
            if (ready > 0) {
                return true;
            }
            if (ready < 0 && errno != EINTR) {
                return false;
            }
        }
    }

    // Gives null on a protocol error, a broken connection or a passed deadline alike; callers
    // treat all three as failure.
    template <typename Reply>
    Owned<Reply> Await(unsigned int sequence, Clock::time_point deadline) const {
        // Requests sit in xcb's output buffer until flushed; without this the wait could be for an
        // answer to something never sent.
        xcb_flush(Raw());
        for (;;) {
            void* reply = nullptr;
            xcb_generic_error_t* error = nullptr;
            // Asked before waiting on the socket, because the reply may already have been read
            // into xcb's own queue, where poll would not see it.
            if (xcb_poll_for_reply(Raw(), sequence, &reply, &error) != 0) {
                std::free(error);
                return Owned<Reply>(static_cast<Reply*>(reply));
            }
            if (!WaitReadable(deadline)) {
                return nullptr;
            }
        }
    }

    // Errors of requests sent without a check also arrive here, as events of type 0; the callers'
    // type tests pass over them.
    Owned<xcb_generic_event_t> AwaitEvent(Clock::time_point deadline) const {
        xcb_flush(Raw());
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(Raw())) {
                return Owned<xcb_generic_event_t>(event);
            }
            if (!WaitReadable(deadline)) {
                return nullptr;
            }
        }
    }

    // Sends all four requests before waiting for any reply, so the names cost about one round trip
    // instead of four. The order of names and atoms must match, as they are paired by index.
    bool InternAtoms(Clock::time_point deadline) {
        constexpr std::array<std::string_view, 4> names{"CLIPBOARD", "UTF8_STRING", "INCR",
                                                        "KESTRIX_PASTE"};
        std::array<xcb_atom_t*, 4> atoms{&clipboard_, &utf8String_, &incr_, &property_};
        std::array<unsigned int, 4> sequences{};
        for (std::size_t i = 0; i < names.size(); ++i) {
            sequences[i] = xcb_intern_atom(Raw(), 0, static_cast<std::uint16_t>(names[i].size()),
                                           names[i].data())
                               .sequence;
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto reply = Await<xcb_intern_atom_reply_t>(sequences[i], deadline);
            if (reply == nullptr) {
                return false;
            }
            *atoms[i] = reply->atom;
        }
        return true;
    }

    bool MakeWindow() {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(Raw()));
        // Screens can only be reached by stepping through the list: screen 1 takes one step.
        // Running out of screens leaves rem at 0, which is refused below.
        for (int i = 0; i < screenNumber_ && screens.rem > 0; ++i) {
            xcb_screen_next(&screens);
        }
        if (screens.rem <= 0) {
            return false;
        }
        window_ = xcb_generate_id(Raw());
        // Without this mask the server would not report property changes, and AwaitNewPiece would
        // never see a piece arrive.
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // The window is never mapped; it exists only to be the requestor and to hold the property.
        xcb_create_window(Raw(), XCB_COPY_FROM_PARENT, window_, screens.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        return true;
    }

    // The property the owner answered in, or XCB_NONE when it refused; nothing by the deadline.
    std::optional<xcb_atom_t> AwaitSelectionNotify(Clock::time_point deadline) const {
        while (auto event = AwaitEvent(deadline)) {
            // The top bit marks an event sent by another client, as a selection owner's answer is:
            // 31 arrives as 159, and the mask brings it back to 31.
            if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) {
                continue;
            }
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
            if (notify->requestor == window_ && notify->selection == clipboard_) {
                return notify->property;
            }
        }
        return std::nullopt;
    }

    // Waits for the owner to put the next piece of a long text in place.
    bool AwaitNewPiece(Clock::time_point deadline) const {
        while (auto event = AwaitEvent(deadline)) {
            if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
                continue;
            }
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            // Deleting the property also raises an event, with another state; accepting that one
            // would read the property before the owner has refilled it.
            if (change->window == window_ && change->atom == property_ &&
                change->state == XCB_PROPERTY_NEW_VALUE) {
                return true;
            }
        }
        return false;
    }

    struct Piece {
        xcb_atom_t Type = XCB_NONE;
        std::uint8_t Format = 0;
        std::string Bytes;
    };

    // Reads the property whole and deletes it, which tells a piecewise sender to go on.
    std::optional<Piece> TakeProperty(Clock::time_point deadline, std::size_t room) const {
        Piece piece;
        for (std::uint32_t offset = 0;;) {
            auto reply = Await<xcb_get_property_reply_t>(
                xcb_get_property(Raw(), 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, offset,
                                 PieceWords)
                    .sequence,
                deadline);
            if (reply == nullptr) {
                return std::nullopt;
            }
            piece.Type = reply->type;
            piece.Format = reply->format;
            const auto size = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
            // Compared by subtraction, which cannot wrap because the bytes held never exceed the
            // room. With room for 10 and 6 held, a block of 5 is refused and one of 4 fits.
            if (size > room - piece.Bytes.size()) {
                return std::nullopt;
            }
            piece.Bytes.append(static_cast<const char*>(xcb_get_property_value(reply.get())), size);
            if (reply->bytes_after == 0) {
                return piece;
            }
            // The offset counts 32-bit units. A block that leaves bytes behind is full, so its
            // size divides by 4 exactly. The server deletes the property only with the block that
            // leaves nothing after it.
            offset += static_cast<std::uint32_t>(size / 4);
        }
    }

    SelectionText TakeText(const SelectionPatience& patience, Clock::time_point deadline) {
        std::optional<Piece> first = TakeProperty(deadline, patience.MaxBytes);
        if (!first) {
            return {Status::CannotOpen, {}, false};
        }
        SelectionText text{Status::Text, {}, false};
        // The value of an INCR property is not text and is dropped; having taken it, TakeProperty
        // has already deleted it, which starts the transfer.
        if (first->Type == incr_) {
            // The owner sends the text in pieces, each once the previous one has been taken;
            // an empty piece ends it.
            for (;;) {
                const Clock::time_point pieceDeadline = Earliest(Clock::now() + patience.NextPiece);
                std::optional<Piece> piece;
                if (AwaitNewPiece(pieceDeadline)) {
                    // The limit is for the joined text, so each piece gets only what the earlier
                    // ones left.
                    piece = TakeProperty(pieceDeadline, patience.MaxBytes - text.Bytes.size());
                }
                if (!piece) {
                    return {Status::CannotOpen, {}, false};
                }
                // Tested before the format, so the closing empty piece is accepted whatever format
                // it carries.
                if (piece->Bytes.empty()) {
                    break;
                }
                if (piece->Format != 8) {
                    return {Status::CannotOpen, {}, false};
                }
                text.Utf8 = piece->Type == utf8String_;
                text.Bytes += piece->Bytes;
            }
        } else {
            if (first->Format != 8 && !first->Bytes.empty()) {
                return {};
            }
            text.Utf8 = first->Type == utf8String_;
            text.Bytes = std::move(first->Bytes);
        }
        // With no NUL, find gives npos and the minimum keeps the full size; a NUL at index 2 of 4
        // bytes leaves 2.
        text.Bytes.resize(std::min(text.Bytes.size(), text.Bytes.find('\0')));
        return text;
    }

    Connection connection_;
    int screenNumber_;
    // Holds no usable value until Read sets it.
    Clock::time_point whole_;
    xcb_atom_t clipboard_ = XCB_NONE;
    xcb_atom_t utf8String_ = XCB_NONE;
    xcb_atom_t incr_ = XCB_NONE;
    xcb_atom_t property_ = XCB_NONE;
    xcb_window_t window_ = XCB_NONE;
};

}  // namespace

SelectionText ReadClipboardSelection(const SelectionPatience& patience) {
    int screenNumber = 0;
    Connection connection(xcb_connect(nullptr, &screenNumber));
    // xcb_connect reports failure through the connection's error state, not by a null pointer, so
    // this test must come before any request.
    if (xcb_connection_has_error(connection.get()) != 0) {
        return {Status::CannotOpen, {}, false};
    }
    return SelectionRequest(std::move(connection), screenNumber).Read(patience);
}

}  // namespace kestrix::platform
