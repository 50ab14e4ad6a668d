// SPDX-License-Identifier: MIT
// A program that owns the X clipboard and answers requests for its text badly or well, so that
// the end-to-end tests can paste from owners that real desktops have:
//
//   clipboard_owner silent              owns the clipboard and never answers
//   clipboard_owner refuse              answers every request with "no such form"
//   clipboard_owner die FILE            starts sending FILE in pieces, then exits after the first
//   clipboard_owner serve FILE [MS]     sends FILE: whole when small, else in pieces (INCR), each
//                                       MS ms after the requestor took the one before
//   clipboard_owner serve-latin1 FILE   the same, but only as STRING: no UTF8_STRING form
//   clipboard_owner unwritten           names the property asked for but never writes it
//   clipboard_owner foreign FILE        writes FILE to another property and names that one
//   clipboard_owner image FILE          answers every text request with FILE as image/png
//   clipboard_owner flood               never answers, but floods the requestor's window with
//                                       events for ten seconds
//   clipboard_owner stream BYTES        sends BYTES digits in pieces, announcing none of them
//   clipboard_owner drip FILE MS        sends FILE in pieces of a few bytes, each MS ms after the
//                                       requestor took the one before
//   clipboard_owner retype FILE         sends FILE in pieces of a few bytes, the first of the type
//                                       asked for and the others as STRING
//
// It prints "ready" once it owns the clipboard, "asked" at each request it gets, and exits when
// another program takes the clipboard.
//
//   clipboard_owner ping WINDOW         owns nothing: asks the program that made WINDOW whether it
//                                       answers (_NET_WM_PING) every 10 ms, prints "ready" at its
//                                       first answer and, when SIGTERM ends it, the longest time a
//                                       question waited for its answer: "longest N ms".
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Texts longer than this go in pieces of this size.
constexpr std::size_t PieceBytes = 64 * 1024;
// The pieces of an owner that drips its text, or changes its type on the way.
constexpr std::size_t SmallPieceBytes = 4;

// How long the flood lasts: far beyond any limit the reader has.
constexpr std::chrono::seconds FloodTime{10};

struct Transfer {
    xcb_window_t Requestor = XCB_NONE;
    xcb_atom_t Property = XCB_NONE;
    xcb_atom_t Type = XCB_NONE;
    std::size_t Sent = 0;
    // The requestor took the last piece; the next goes at the time given.
    bool Taken = false;
    Clock::time_point NextAt;
};

// A connection to DISPLAY's server and its default screen's root window; null, having said so,
// when the server cannot be reached.
xcb_connection_t* ConnectToDisplay(xcb_window_t& root) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        std::fprintf(stderr, "clipboard_owner: no X display\n");
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    root = screens.data->root;
    return connection;
}

class Owner {
public:
    Owner(std::string_view mode, std::string text, std::size_t streamBytes,
          std::chrono::milliseconds pause)
        : mode_(mode), text_(std::move(text)), streamBytes_(streamBytes), pause_(pause) {}
    ~Owner() {
        if (connection_ != nullptr) {
            xcb_disconnect(connection_);
        }
    }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    int Run() {
        xcb_window_t root = XCB_NONE;
        connection_ = ConnectToDisplay(root);
        if (connection_ == nullptr) {
            return 2;
        }
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        clipboard_ = Atom("CLIPBOARD");
        utf8String_ = Atom("UTF8_STRING");
        incr_ = Atom("INCR");
        targets_ = Atom("TARGETS");
        foreign_ = Atom("CLIPBOARD_OWNER_ELSEWHERE");
        png_ = Atom("image/png");
        xcb_set_selection_owner(connection_, window_, clipboard_, XCB_CURRENT_TIME);
        auto* owner = xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr);
        const bool owning = owner != nullptr && owner->owner == window_;
        std::free(owner);
        if (!owning) {
            std::fprintf(stderr, "clipboard_owner: cannot own the clipboard\n");
            return 2;
        }
        std::printf("ready\n");
        std::fflush(stdout);

        for (;;) {
            xcb_flush(connection_);
            if (xcb_connection_has_error(connection_) != 0) {
                return 0;
            }
            // Reads what the socket holds too; waiting on the socket comes only after nothing
            // was read or written since, or an event already taken in would wait with it.
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> held(event,
                                                                                      &std::free);
                switch (event->response_type & 0x7F) {
                    case XCB_SELECTION_CLEAR:
                        return 0;
                    case XCB_SELECTION_REQUEST:
                        Answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
                        if (cleared_) {
                            return 0;
                        }
                        break;
                    case XCB_PROPERTY_NOTIFY:
                        if (!Continue(*reinterpret_cast<xcb_property_notify_event_t*>(event))) {
                            // Gone in the middle of a transfer, as a program that crashes.
                            return 0;
                        }
                        break;
                    default:
                        break;
                }
                continue;
            }
            if (SendDuePieces()) {
                continue;
            }
            pollfd readable{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&readable, 1, MillisecondsToNextPiece());
        }
    }

private:
    xcb_atom_t Atom(std::string_view name) {
        auto* reply = xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }

    void Answer(const xcb_selection_request_event_t& request) {
        std::printf("asked\n");
        std::fflush(stdout);
        if (mode_ == "silent") {
            return;
        }
        if (mode_ == "flood") {
            Flood(request.requestor);
            return;
        }
        xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
        const bool offered = (request.target == utf8String_ && mode_ != "serve-latin1") ||
                             request.target == XCB_ATOM_STRING;
        if (mode_ == "refuse") {
            property = XCB_NONE;
        } else if (mode_ == "unwritten") {
            // Names the property as if the text were there.
        } else if (mode_ == "foreign") {
            property = foreign_;
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                request.target, 8, static_cast<std::uint32_t>(text_.size()),
                                text_.data());
        } else if (mode_ == "image") {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                png_, 8, static_cast<std::uint32_t>(text_.size()), text_.data());
        } else if (request.target == targets_) {
            // The forms on offer, as most programs are asked first.
            std::vector<xcb_atom_t> forms{targets_, XCB_ATOM_STRING};
            if (mode_ != "serve-latin1") {
                forms.push_back(utf8String_);
            }
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(forms.size()),
                                forms.data());
        } else if (!offered) {
            property = XCB_NONE;
        } else if (text_.size() <= PieceBytes && mode_ != "die" && mode_ != "stream" &&
                   mode_ != "drip" && mode_ != "retype") {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                request.target, 8, static_cast<std::uint32_t>(text_.size()),
                                text_.data());
        } else {
            // The size announced is a lower bound, which may be anything up to the truth.
            const std::uint32_t size =
                mode_ == "stream" ? 0 : static_cast<std::uint32_t>(text_.size());
            const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(connection_, request.requestor, XCB_CW_EVENT_MASK,
                                         &events);
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                incr_, 32, 1, &size);
            std::erase_if(transfers_, [&request, property](const Transfer& t) {
                return t.Requestor == request.requestor && t.Property == property;
            });
            transfers_.push_back({request.requestor, property, request.target, 0, false, {}});
        }
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
    }

    // A requestor took the last piece: the next one, or the empty piece that ends the text, is
    // due (after the pause, for an owner that drips). False when this owner is to die instead.
    bool Continue(const xcb_property_notify_event_t& change) {
        const auto transfer =
            std::find_if(transfers_.begin(), transfers_.end(), [&change](const Transfer& t) {
                return t.Requestor == change.window && t.Property == change.atom;
            });
        if (transfer == transfers_.end() || change.state != XCB_PROPERTY_DELETE) {
            return true;
        }
        if (mode_ == "die" && transfer->Sent > 0) {
            return false;
        }
        transfer->Taken = true;
        transfer->NextAt = Clock::now() + pause_;
        return true;
    }

    // Sends the pieces that are due; false when none was.
    bool SendDuePieces() {
        bool sent = false;
        const Clock::time_point now = Clock::now();
        const bool small = mode_ == "drip" || mode_ == "retype";
        for (auto transfer = transfers_.begin(); transfer != transfers_.end();) {
            if (!transfer->Taken || transfer->NextAt > now) {
                ++transfer;
                continue;
            }
            const std::size_t total = mode_ == "stream" ? streamBytes_ : text_.size();
            const std::size_t size =
                std::min(small ? SmallPieceBytes : PieceBytes, total - transfer->Sent);
            if (mode_ == "stream") {
                piece_.assign(size, '9');
            } else {
                piece_.assign(text_, transfer->Sent, size);
            }
            const xcb_atom_t type = mode_ == "retype" && transfer->Sent > 0
                                        ? xcb_atom_t{XCB_ATOM_STRING}
                                        : transfer->Type;
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, transfer->Requestor,
                                transfer->Property, type, 8, static_cast<std::uint32_t>(size),
                                piece_.data());
            transfer->Sent += size;
            transfer->Taken = false;
            sent = true;
            transfer = size == 0 ? transfers_.erase(transfer) : transfer + 1;
        }
        return sent;
    }

    // How long the loop may wait for events before a piece is due; -1 for as long as it takes.
    int MillisecondsToNextPiece() const {
        int wait = -1;
        const Clock::time_point now = Clock::now();
        for (const Transfer& transfer : transfers_) {
            if (transfer.Taken) {
                const auto left =
                    std::chrono::ceil<std::chrono::milliseconds>(transfer.NextAt - now);
                const int ms = static_cast<int>(std::max<std::int64_t>(0, left.count()));
                wait = wait < 0 ? ms : std::min(wait, ms);
            }
        }
        return wait;
    }

    // Sends events to the requestor's window as fast as the X server takes them, none of which
    // answers its request, until the flood's time is up or another program takes the clipboard.
    void Flood(xcb_window_t requestor) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = requestor;
        message.type = foreign_;
        const auto end = std::chrono::steady_clock::now() + FloodTime;
        while (std::chrono::steady_clock::now() < end) {
            for (int i = 0; i < 256; ++i) {
                xcb_send_event(connection_, 0, requestor, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&message));
            }
            // Waits for the server to take them in, and lets it say the window is gone.
            std::free(
                xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                cleared_ = cleared_ || (event->response_type & 0x7F) == XCB_SELECTION_CLEAR;
                std::free(event);
                if (cleared_) {
                    return;
                }
            }
        }
    }

    std::string mode_;
    std::string text_;
    std::size_t streamBytes_ = 0;
    std::chrono::milliseconds pause_{0};
    std::string piece_;
    // Another program took the clipboard while this one was busy.
    bool cleared_ = false;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t clipboard_ = XCB_NONE;
    xcb_atom_t utf8String_ = XCB_NONE;
    xcb_atom_t incr_ = XCB_NONE;
    xcb_atom_t targets_ = XCB_NONE;
    xcb_atom_t foreign_ = XCB_NONE;
    xcb_atom_t png_ = XCB_NONE;
    // Transfers in pieces under way, one per requestor and property.
    std::vector<Transfer> transfers_;
};

volatile std::sig_atomic_t stopAsked = 0;

extern "C" void AskToStop(int /*signalNumber*/) {
    stopAsked = 1;
}

// Asks the program that made `window` whether it is answering, as a desktop does before it
// offers to end a program that hangs, until SIGTERM; then prints the longest wait for an answer.
int Ping(xcb_window_t window) {
    struct sigaction action{};
    action.sa_handler = AskToStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);

    xcb_window_t root = XCB_NONE;
    xcb_connection_t* connection = ConnectToDisplay(root);
    if (connection == nullptr) {
        return 2;
    }
    // The answer goes to the root window, to whoever listens for its structure's events.
    const std::uint32_t events =
        XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
    const auto atom = [connection](std::string_view name) {
        auto* reply = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr);
        const xcb_atom_t found = reply != nullptr ? reply->atom : XCB_NONE;
        std::free(reply);
        return found;
    };
    const xcb_atom_t protocols = atom("WM_PROTOCOLS");
    const xcb_atom_t ping = atom("_NET_WM_PING");
    // Marks this program's questions among any the window manager asks.
    constexpr std::uint32_t Mark = 0x4b58;
    constexpr std::chrono::milliseconds Every{10};

    std::map<std::uint32_t, Clock::time_point> asked;
    std::uint32_t next = 1;
    Clock::duration longest{};
    bool answered = false;
    Clock::time_point nextAsk = Clock::now();
    while (stopAsked == 0 && xcb_connection_has_error(connection) == 0) {
        const Clock::time_point now = Clock::now();
        if (now >= nextAsk) {
            xcb_client_message_event_t question{};
            question.response_type = XCB_CLIENT_MESSAGE;
            question.format = 32;
            question.window = window;
            question.type = protocols;
            question.data.data32[0] = ping;
            question.data.data32[1] = next;
            question.data.data32[2] = window;
            question.data.data32[3] = Mark;
            xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&question));
            xcb_flush(connection);
            asked[next++] = now;
            nextAsk = now + Every;
        }
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(nextAsk - Clock::now());
        poll(&readable, 1, static_cast<int>(std::max<std::int64_t>(0, left.count())));
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE && message->type == protocols &&
                message->data.data32[0] == ping && message->data.data32[3] == Mark) {
                const auto question = asked.find(message->data.data32[1]);
                if (question != asked.end()) {
                    longest = std::max(longest, Clock::now() - question->second);
                    asked.erase(asked.begin(), std::next(question));
                    if (!answered) {
                        answered = true;
                        std::printf("ready\n");
                        std::fflush(stdout);
                    }
                }
            }
            std::free(event);
        }
    }
    // A question still waiting counts as long as it has waited.
    if (!asked.empty()) {
        longest = std::max(longest, Clock::now() - asked.begin()->second);
    }
    xcb_disconnect(connection);
    std::printf("longest %lld ms\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()));
    return answered ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "ping" && argc > 2) {
        return Ping(static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0)));
    }
    const bool needsFile = mode == "die" || mode == "serve" || mode == "serve-latin1" ||
                           mode == "foreign" || mode == "image" || mode == "drip" ||
                           mode == "retype";
    const bool bare =
        mode == "silent" || mode == "refuse" || mode == "unwritten" || mode == "flood";
    const bool streams = mode == "stream";
    if ((!needsFile && !bare && !streams) || ((needsFile || streams) && argc < 3) ||
        (mode == "drip" && argc < 4)) {
        std::fprintf(
            stderr,
            "usage: clipboard_owner silent|refuse|unwritten|flood|die FILE|serve FILE [MS]|"
            "serve-latin1 FILE|foreign FILE|image FILE|stream BYTES|drip FILE MS|"
            "retype FILE|ping WINDOW\n");
        return 2;
    }
    std::string text;
    if (needsFile) {
        std::ifstream file(argv[2], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "clipboard_owner: cannot read %s\n", argv[2]);
            return 2;
        }
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    const std::size_t streamBytes = streams ? std::strtoull(argv[2], nullptr, 10) : 0;
    const bool paced = mode == "drip" || (mode == "serve" && argc > 3);
    const std::chrono::milliseconds pause{paced ? std::strtoll(argv[3], nullptr, 10) : 0};
    Owner owner(mode, std::move(text), streamBytes, pause);
    return owner.Run();
}
