// SPDX-License-Identifier: MIT
// A program that owns the X clipboard and answers requests for its text badly or well, so that
// the end-to-end tests can paste from owners that real desktops have:
//
//   clipboard_owner silent              owns the clipboard and never answers
//   clipboard_owner refuse              answers every request with "no such form"
//   clipboard_owner die FILE            starts sending FILE in pieces, then exits after the first
//   clipboard_owner serve FILE          sends FILE: whole when small, else in pieces (INCR)
//   clipboard_owner serve-latin1 FILE   the same, but only as STRING: no UTF8_STRING form
//
// It prints "ready" once it owns the clipboard and exits when another program takes it.
#include <xcb/xcb.h>

#include <algorithm>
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

struct Transfer {
    xcb_window_t Requestor = XCB_NONE;
    xcb_atom_t Property = XCB_NONE;
    xcb_atom_t Type = XCB_NONE;
    std::size_t Sent = 0;
};

class Owner {
public:
    Owner(std::string_view mode, std::string text) : mode_(mode), text_(std::move(text)) {}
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
        xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
        const bool offered = (request.target == utf8String_ && mode_ != "serve-latin1") ||
                             request.target == XCB_ATOM_STRING;
        if (mode_ == "refuse") {
            property = XCB_NONE;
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
        } else if (text_.size() <= PieceBytes && mode_ != "die") {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                request.target, 8, static_cast<std::uint32_t>(text_.size()),
                                text_.data());
        } else {
            const std::uint32_t size = static_cast<std::uint32_t>(text_.size());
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
        const std::size_t size = std::min(PieceBytes, text_.size() - transfer->Sent);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, transfer->Requestor,
                            transfer->Property, transfer->Type, 8, static_cast<std::uint32_t>(size),
                            text_.data() + transfer->Sent);
        transfer->Sent += size;
        if (size == 0) {
            transfers_.erase(transfer);
        }
        return true;
    }

    std::string mode_;
    std::string text_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t clipboard_ = XCB_NONE;
    xcb_atom_t utf8String_ = XCB_NONE;
    xcb_atom_t incr_ = XCB_NONE;
    xcb_atom_t targets_ = XCB_NONE;
    // Transfers in pieces under way, one per requestor and property.
    std::vector<Transfer> transfers_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    const bool needsFile = mode == "die" || mode == "serve" || mode == "serve-latin1";
    if ((!needsFile && mode != "silent" && mode != "refuse") || (needsFile && argc < 3)) {
        std::fprintf(stderr,
                     "usage: clipboard_owner silent|refuse|die FILE|serve FILE|"
                     "serve-latin1 FILE\n");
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
    Owner owner(mode, std::move(text));
    return owner.Run();
}
