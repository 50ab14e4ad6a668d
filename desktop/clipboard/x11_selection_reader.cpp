// SPDX-License-Identifier: MIT
#include "desktop/clipboard/x11_selection_reader.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string_view>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace kestrix::desktop {

namespace {

using Clock = std::chrono::steady_clock;
using Status = core::ClipboardText::Status;

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

struct FreeMalloced {
    void operator()(void* memory) const { std::free(memory); }
};
template <typename T>
using Owned = std::unique_ptr<T, FreeMalloced>;
using Event = Owned<xcb_generic_event_t>;

// Events that arrive while a reply is awaited and that the transfer may still need; more than
// this many is a flood, not a transfer.
constexpr std::size_t KeptEventsLimit = 64;

SelectionText Failed() {
    return {Status::CannotOpen, {}, false};
}

// One connection and the window that receives the owner's answer.
class SelectionRequest {
public:
    SelectionRequest(Connection connection, int screenNumber, int interrupt,
                     const SelectionPatience& patience, Clock::time_point deadline)
        : connection_(std::move(connection)),
          screenNumber_(screenNumber),
          interrupt_(interrupt),
          patience_(patience),
          deadline_(deadline) {}

    SelectionText Read() {
        // One limit for everything the transfer waits on, so that no way of pacing the answers
        // can make the paste longer than it.
        const Clock::time_point deadline = deadline_;
        if (!InternAtoms(deadline)) {
            return Failed();
        }
        auto owner = Await<xcb_get_selection_owner_reply_t>(
            xcb_get_selection_owner(Raw(), atoms_.Clipboard).sequence, deadline);
        if (owner == nullptr) {
            return Failed();
        }
        if (owner->owner == XCB_NONE) {
            return {};
        }
        if (!MakeWindow()) {
            return Failed();
        }
        for (const xcb_atom_t target : {atoms_.Utf8String, xcb_atom_t{XCB_ATOM_STRING}}) {
            xcb_convert_selection(Raw(), window_, atoms_.Clipboard, target, atoms_.Property,
                                  XCB_CURRENT_TIME);
            const std::optional<xcb_atom_t> answered = AwaitSelectionNotify(deadline);
            if (!answered) {
                return Failed();
            }
            if (*answered == XCB_NONE) {
                continue;  // the owner has no such form
            }
            if (*answered != atoms_.Property) {
                // The data, if any, went somewhere this reader never asked for.
                return Failed();
            }
            return TakeText(deadline);
        }
        return {};
    }

private:
    struct Atoms {
        xcb_atom_t Clipboard = XCB_NONE;
        xcb_atom_t Utf8String = XCB_NONE;
        xcb_atom_t Text = XCB_NONE;
        xcb_atom_t TextPlain = XCB_NONE;
        xcb_atom_t Incr = XCB_NONE;
        xcb_atom_t Property = XCB_NONE;
    };

    xcb_connection_t* Raw() const { return connection_.get(); }

    // Waits until the connection has something to read; false once the deadline has passed or
    // the program is asked to end. A signal that interrupts the wait is looked at like any other
    // turn: its wake-up is on the interrupting descriptor, and the deadline holds whatever
    // comes.
    bool WaitReadable(Clock::time_point deadline) const {
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(Raw()) != 0) {
                return false;
            }
            std::array<pollfd, 2> watched{pollfd{xcb_get_file_descriptor(Raw()), POLLIN, 0},
                                          pollfd{interrupt_, POLLIN, 0}};
            const int ready =
                poll(watched.data(), interrupt_ >= 0 ? 2 : 1, static_cast<int>(left.count()));
            if (ready < 0 && errno != EINTR) {
                return false;
            }
            if (watched[1].revents != 0) {
                return false;
            }
            if (ready > 0 && watched[0].revents != 0) {
                return true;
            }
        }
    }

    // Counts an event against the paste's allowance; false once it is spent.
    bool Allow() {
        if (eventsSeen_ >= patience_.MaxEvents) {
            return false;
        }
        ++eventsSeen_;
        return true;
    }

    // Whether the transfer may still need the event: an answer to this reader's request, or a
    // change of its own property made by the server (a program can send anything, but only the
    // server reports a property's change).
    bool Concerns(const xcb_generic_event_t& event) const {
        switch (event.response_type & 0x7F) {
            case XCB_SELECTION_NOTIFY: {
                const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
                return notify.requestor == window_ && notify.selection == atoms_.Clipboard;
            }
            case XCB_PROPERTY_NOTIFY: {
                const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                return (event.response_type & 0x80) == 0 && change.window == window_ &&
                       change.atom == atoms_.Property;
            }
            default:
                return false;
        }
    }

    // Takes the events that came in with the last read off the library's queue, so that a flood
    // never piles up there while a reply is awaited; keeps the few the transfer may need.
    bool SetAsideQueuedEvents() {
        while (xcb_generic_event_t* raw = xcb_poll_for_queued_event(Raw())) {
            Event event(raw);
            if (!Allow()) {
                return false;
            }
            if (Concerns(*event)) {
                if (kept_.size() >= KeptEventsLimit) {
                    return false;
                }
                kept_.push_back(std::move(event));
            }
        }
        return true;
    }

    template <typename Reply>
    Owned<Reply> Await(unsigned int sequence, Clock::time_point deadline) {
        xcb_flush(Raw());
        for (;;) {
            void* reply = nullptr;
            xcb_generic_error_t* error = nullptr;
            const int done = xcb_poll_for_reply(Raw(), sequence, &reply, &error);
            if (!SetAsideQueuedEvents()) {
                std::free(reply);
                std::free(error);
                return nullptr;
            }
            if (done != 0) {
                std::free(error);
                return Owned<Reply>(static_cast<Reply*>(reply));
            }
            if (!WaitReadable(deadline)) {
                return nullptr;
            }
        }
    }

    // The next event that concerns the transfer; nothing once the deadline has passed or the
    // paste's allowance of events is spent. The deadline is looked at on every turn, so events
    // that keep coming cannot hold the paste past it.
    Event AwaitEvent(Clock::time_point deadline) {
        xcb_flush(Raw());
        for (;;) {
            if (Clock::now() >= deadline) {
                return nullptr;
            }
            if (!kept_.empty()) {
                Event event = std::move(kept_.front());
                kept_.pop_front();
                return event;
            }
            if (xcb_generic_event_t* raw = xcb_poll_for_event(Raw())) {
                Event event(raw);
                if (!Allow()) {
                    return nullptr;
                }
                if (Concerns(*event)) {
                    return event;
                }
                continue;
            }
            if (!WaitReadable(deadline)) {
                return nullptr;
            }
        }
    }

    bool InternAtoms(Clock::time_point deadline) {
        constexpr std::array<std::string_view, 6> names{
            "CLIPBOARD", "UTF8_STRING", "TEXT", "text/plain", "INCR", "KESTRIX_PASTE"};
        const std::array<xcb_atom_t*, 6> atoms{&atoms_.Clipboard, &atoms_.Utf8String,
                                               &atoms_.Text,      &atoms_.TextPlain,
                                               &atoms_.Incr,      &atoms_.Property};
        std::array<unsigned int, 6> sequences{};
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
        for (int i = 0; i < screenNumber_ && screens.rem > 0; ++i) {
            xcb_screen_next(&screens);
        }
        if (screens.rem <= 0) {
            return false;
        }
        window_ = xcb_generate_id(Raw());
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(Raw(), XCB_COPY_FROM_PARENT, window_, screens.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        return true;
    }

    // The property the owner answered in, or XCB_NONE when it refused; nothing by the deadline.
    std::optional<xcb_atom_t> AwaitSelectionNotify(Clock::time_point deadline) {
        while (auto event = AwaitEvent(deadline)) {
            if ((event->response_type & 0x7F) == XCB_SELECTION_NOTIFY) {
                return reinterpret_cast<const xcb_selection_notify_event_t*>(event.get())->property;
            }
        }
        return std::nullopt;
    }

    // Waits for the owner to put the next piece of a long text in place.
    bool AwaitNewPiece(Clock::time_point deadline) {
        while (auto event = AwaitEvent(deadline)) {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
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

    // Reads the property and deletes it, which tells a piecewise sender to go on. Nothing when
    // it holds more than the room left, which is then not read at all.
    std::optional<Piece> TakeProperty(Clock::time_point deadline, std::size_t room) {
        // In 32-bit units, as the protocol counts; one more than the room, to see it exceeded.
        const auto words = static_cast<std::uint32_t>(room / 4 + 1);
        auto reply =
            Await<xcb_get_property_reply_t>(xcb_get_property(Raw(), 1, window_, atoms_.Property,
                                                             XCB_GET_PROPERTY_TYPE_ANY, 0, words)
                                                .sequence,
                                            deadline);
        if (reply == nullptr) {
            return std::nullopt;
        }
        const auto size = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
        if (reply->bytes_after != 0 || size > room) {
            return std::nullopt;
        }
        return Piece{
            reply->type, reply->format,
            std::string(static_cast<const char*>(xcb_get_property_value(reply.get())), size)};
    }

    // The time a long text has earned beyond the whole transfer's limit by what has come of it.
    Clock::duration Earned(std::size_t bytes) const {
        constexpr std::size_t Mebibyte = std::size_t{1} << 20;
        return std::chrono::duration_cast<Clock::duration>(patience_.PerMebibyte) *
               static_cast<Clock::rep>(bytes / 1024) / static_cast<Clock::rep>(Mebibyte / 1024);
    }

    // Whether a piece is text in a form this reader asked for; sets how it is encoded.
    bool IsText(const Piece& piece, bool& utf8) const {
        if (piece.Format != 8) {
            return false;
        }
        utf8 = piece.Type == atoms_.Utf8String;
        return utf8 || piece.Type == XCB_ATOM_STRING || piece.Type == atoms_.Text ||
               piece.Type == atoms_.TextPlain;
    }

    SelectionText TakeText(Clock::time_point deadline) {
        std::optional<Piece> first = TakeProperty(deadline, patience_.MaxBytes);
        if (!first || first->Type == XCB_NONE) {
            // Nothing there: the owner named the property but never wrote it.
            return Failed();
        }
        SelectionText text{Status::Text, {}, false};
        if (first->Type == atoms_.Incr) {
            // The owner sends the text in pieces, each once the previous one has been taken;
            // an empty piece ends it. It starts by telling at least how much will come.
            std::uint32_t announced = 0;
            if (first->Format == 32 && first->Bytes.size() >= sizeof announced) {
                std::copy_n(first->Bytes.data(), sizeof announced,
                            reinterpret_cast<char*>(&announced));
            }
            if (announced > patience_.MaxBytes) {
                return Failed();
            }
            PiecewiseText pieces(patience_.MaxBytes);
            for (;;) {
                std::optional<Piece> piece;
                if (AwaitNewPiece(deadline)) {
                    piece = TakeProperty(deadline, pieces.Room());
                }
                if (!piece || piece->Type == XCB_NONE) {
                    return Failed();
                }
                if (piece->Bytes.empty()) {
                    break;
                }
                if (!IsText(*piece, text.Utf8) ||
                    !pieces.Add(piece->Type, piece->Format, piece->Bytes)) {
                    return Failed();
                }
                deadline = deadline_ + Earned(pieces.Size());
            }
            text.Bytes = pieces.Take();
        } else {
            if (!IsText(*first, text.Utf8)) {
                return Failed();
            }
            text.Bytes = std::move(first->Bytes);
        }
        text.Bytes.resize(std::min(text.Bytes.size(), text.Bytes.find('\0')));
        return text;
    }

    Connection connection_;
    int screenNumber_;
    int interrupt_;
    const SelectionPatience& patience_;
    Clock::time_point deadline_;
    Atoms atoms_;
    xcb_window_t window_ = XCB_NONE;
    std::size_t eventsSeen_ = 0;
    std::deque<Event> kept_;
};

}  // namespace

SelectionText ReadClipboardSelection(const std::string& display, int interrupt,
                                     const SelectionPatience& patience) {
    const Clock::time_point deadline = Clock::now() + patience.Whole;
    int screenNumber = 0;
    Connection connection(xcb_connect(display.c_str(), &screenNumber));
    if (xcb_connection_has_error(connection.get()) != 0) {
        return Failed();
    }
    return SelectionRequest(std::move(connection), screenNumber, interrupt, patience, deadline)
        .Read();
}

bool PiecewiseText::Add(std::uint32_t type, std::uint8_t format, std::string_view bytes) {
    if (type_ && (*type_ != type || format_ != format)) {
        return false;
    }
    if (bytes.size() > Room()) {
        return false;
    }
    type_ = type;
    format_ = format;
    bytes_ += bytes;
    return true;
}

}  // namespace kestrix::desktop
