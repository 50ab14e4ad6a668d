// SPDX-License-Identifier: MIT
#pragma once

#include <QEvent>
#include <cstdint>
#include <functional>

class QObject;
class QWidget;

namespace kestrix::platform {

inline constexpr std::uint32_t WM_NULL = 0x0000;
inline constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;

// One message as the application's message hook sees it. A system command carries its
// identifier in wParam; any other queued event arrives as WM_NULL with the event itself.
struct TMsg {
    QObject* hwnd = nullptr;
    std::uint32_t message = WM_NULL;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    QEvent* event = nullptr;
};

// The application's message hook: sees a queued message before it goes to its window, and keeps
// it from going there by setting handled.
using TMessageEvent = std::function<void(TMsg& msg, bool& handled)>;

// The application object's message hook. The hook sees every message that comes through the
// queue: the window system's input and window events (once, as they reach a window) and the
// system commands that window menus post.
struct TApplication {
    TMessageEvent OnMessage;
};

// The one application object; the hook starts watching the queue on first use, once a Qt
// application exists.
TApplication& Application();

// A system command on its way to a window: posted when a window-menu entry is chosen, delivered
// through the queue and so through the message hook.
class SysCommandEvent final : public QEvent {
public:
    static QEvent::Type EventType();

    explicit SysCommandEvent(std::uint32_t command) : QEvent(EventType()), command_(command) {}
    std::uint32_t Command() const { return command_; }
    SysCommandEvent* clone() const override { return new SysCommandEvent(*this); }

private:
    std::uint32_t command_;
};

// Queues a system command for a window, the way choosing it from the window's menu does.
void PostSysCommand(QWidget& window, std::uint32_t command);

}  // namespace kestrix::platform
