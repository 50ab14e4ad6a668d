// SPDX-License-Identifier: MIT
// A program that owns the X clipboard and answers requests for its text badly or well, so that
// the end-to-end tests can paste from owners that real desktops have:
//
//   clipboard_owner silent              owns the clipboard and never answers
//   clipboard_owner refuse              answers every request with "no such form"
//   clipboard_owner die FILE            starts sending FILE in pieces, then exits after the first
//   clipboard_owner serve FILE          sends FILE: whole when small, else in pieces (INCR)
//   clipboard_owner serve-latin1 FILE   the same, but only as STRING: no UTF8_STRING form
//   clipboard_owner unwritten           names the property asked for but never writes it
//   clipboard_owner foreign FILE        writes FILE to another property and names that one
//   clipboard_owner image FILE          answers every text request with FILE as image/png
//   clipboard_owner flood               never answers, but floods the requestor's window with
//                                       events for ten seconds
//   clipboard_owner stream BYTES        sends BYTES digits in pieces, announcing none of them
//
// It prints "ready" once it owns the clipboard and exits when another program takes it.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Texts longer than this go in pieces of this size.
constexpr std::size_t PieceBytes = 64 * 1024;

// How long the flood lasts: far beyond any limit the reader has.
constexpr std::chrono::seconds FloodTime{10};

struct Transfer {
    xcb_window_t Requestor = XCB_NONE;
    xcb_atom_t Property = XCB_NONE;
    xcb_atom_t Type = XCB_NONE;
    std::size_t Sent = 0;
};

class Owner {
public:
    Owner(std::string_view mode, std::string text, std::size_t streamBytes)
        : mode_(mode), text_(std::move(text)), streamBytes_(streamBytes) {}
    ~Owner() {
        if (connection_ != nullptr) {
            xcb_disconnect(connection_);
        }
    }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    int Run() {
        int screenNumber = 0;
        connection_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection_) != 0) {
            std::fprintf(stderr, "clipboard_owner: no X display\n");
            return 2;
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber; ++i) {
            xcb_screen_next(&screens);
        }
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screens.data->root, 0, 0, 1,
                          1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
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

        while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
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
            xcb_flush(connection_);
        }
        return 0;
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
        } else if (text_.size() <= PieceBytes && mode_ != "die" && mode_ != "stream") {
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
            transfers_.push_back({request.requestor, property, request.target, 0});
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

    // A requestor took the last piece: sends the next one, or the empty piece that ends the
    // text. False when this owner is to die instead.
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
        const std::size_t total = mode_ == "stream" ? streamBytes_ : text_.size();
        const std::size_t size = std::min(PieceBytes, total - transfer->Sent);
        if (mode_ == "stream") {
            piece_.assign(size, '9');
        } else {
            piece_.assign(text_, transfer->Sent, size);
        }
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, transfer->Requestor,
                            transfer->Property, transfer->Type, 8, static_cast<std::uint32_t>(size),
                            piece_.data());
        transfer->Sent += size;
        if (size == 0) {
            transfers_.erase(transfer);
        }
        return true;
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

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    const bool needsFile = mode == "die" || mode == "serve" || mode == "serve-latin1" ||
                           mode == "foreign" || mode == "image";
    const bool bare =
        mode == "silent" || mode == "refuse" || mode == "unwritten" || mode == "flood";
    const bool streams = mode == "stream";
    if ((!needsFile && !bare && !streams) || ((needsFile || streams) && argc < 3)) {
        std::fprintf(stderr,
                     "usage: clipboard_owner silent|refuse|unwritten|flood|die FILE|serve FILE|"
                     "serve-latin1 FILE|foreign FILE|image FILE|stream BYTES\n");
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
    Owner owner(mode, std::move(text), streamBytes);
    return owner.Run();
}
