// SPDX-License-Identifier: MIT
#include "desktop/x11/window_frame.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace kestrix::desktop {

#if QT_CONFIG(xcb)
namespace {

// A reply of the X server, freed with the C library's free as the protocol library asks.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> Owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    const auto reply = Owned(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a window property of the given type; empty when it is missing.
std::vector<std::uint32_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t property, xcb_atom_t type) {
    const auto reply = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
    if (reply == nullptr || reply->type != type || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The running window manager's check window; none when no window manager runs (its check window
// names itself, so a stale property left by one that has gone does not count).
std::optional<xcb_window_t> WindowManagerCheck(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = InternAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<std::uint32_t> onRoot = Property(connection, root, check, XCB_ATOM_WINDOW);
    if (onRoot.size() != 1 || Property(connection, onRoot[0], check, XCB_ATOM_WINDOW) != onRoot) {
        return std::nullopt;
    }
    return onRoot[0];
}

// A window manager is running and it answers requests for the frame of unmapped windows.
bool AnswersFrameRequests(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request) {
    if (!WindowManagerCheck(connection, root)) {
        return false;
    }
    const std::vector<std::uint32_t> supported =
        Property(connection, root, InternAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::ranges::find(supported, request) != supported.end();
}

std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t extents) {
    const std::vector<std::uint32_t> values =
        Property(connection, window, extents, XCB_ATOM_CARDINAL);
    if (values.size() != 4) {
        return std::nullopt;
    }
    // Stored as left, right, top, bottom.
    return QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]),
                    static_cast<int>(values[1]), static_cast<int>(values[3]));
}

// The name the running window manager gives itself; empty when none runs.
std::string WindowManagerName(xcb_connection_t* connection, xcb_window_t root) {
    const std::optional<xcb_window_t> check = WindowManagerCheck(connection, root);
    if (!check) {
        return {};
    }
    const xcb_atom_t utf8 = InternAtom(connection, "UTF8_STRING");
    const auto reply = Owned(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, *check, InternAtom(connection, "_NET_WM_NAME"), utf8, 0,
                         64),
        nullptr));
    if (reply == nullptr || reply->type != utf8 || reply->format != 8) {
        return {};
    }
    const auto* name = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return {name, name + xcb_get_property_value_length(reply.get())};
}

// The connection and the native window of a top-level window on X11; a null connection elsewhere
// (other platforms, offscreen among them, may answer for X11 without a connection to one).
std::pair<xcb_connection_t*, xcb_window_t> X11Window(QWidget& window) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || !window.isWindow()) {
        return {nullptr, 0};
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return {nullptr, 0};
    }
    return {connection, static_cast<xcb_window_t>(window.winId())};
}

}  // namespace
#endif

void AskForCloseBoxOnly([[maybe_unused]] QWidget& window) {
#if QT_CONFIG(xcb)
    const auto [connection, id] = X11Window(window);
    if (connection == nullptr) {
        return;
    }
    const auto tree =
        Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr));
    // Most window managers give a fixed-size utility window a close box alone. Openbox gives
    // every managed window the boxes its theme lays out, whatever its size hints and Motif hints
    // say, except the toolbar kind, which it gives neither minimise nor maximise box. Others draw
    // no title bar or no close box on a toolbar, so it is asked of Openbox alone. It treats a
    // toolbar as it treats a utility window in every other way: stacking, focus, its window menu.
    if (tree == nullptr || WindowManagerName(connection, tree->root) != "Openbox") {
        return;
    }
    const xcb_atom_t toolbar = InternAtom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id,
                        InternAtom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &toolbar);
    xcb_flush(connection);
#endif
}

QMargins ExpectedFrameMargins([[maybe_unused]] QWidget& window) {
#if QT_CONFIG(xcb)
    const auto [connection, id] = X11Window(window);
    if (connection == nullptr) {
        return {};
    }
    const auto tree =
        Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr));
    if (tree == nullptr) {
        return {};
    }
    const xcb_atom_t request = InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS");
    if (request == xcb_atom_t{XCB_ATOM_NONE} || extents == xcb_atom_t{XCB_ATOM_NONE} ||
        !AnswersFrameRequests(connection, tree->root, request)) {
        return {};
    }

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    // The answer is a property on the window. A window manager sets it at once, but one on a
    // busy machine may take a good part of a second; one that never answers costs no more than
    // this wait, once per window.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(1);
    while (true) {
        if (const std::optional<QMargins> margins = FrameExtents(connection, id, extents)) {
            // The window manager counts device pixels; the layout counts logical ones.
            const qreal ratio = window.devicePixelRatioF();
            return QMargins(qRound(margins->left() / ratio), qRound(margins->top() / ratio),
                            qRound(margins->right() / ratio), qRound(margins->bottom() / ratio));
        }
        if (Clock::now() >= deadline) {
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
#else
    return {};
#endif
}

}  // namespace kestrix::desktop
