// SPDX-License-Identifier: MIT
#include "platform/menu/application_hook.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace kestrix::platform {

namespace {

// Watches everything the application delivers and hands the queued part to the hook.
class MessageHookFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const bool sysCommand = event->type() == SysCommandEvent::EventType();
        // Input reaches the toolkit's window first and is then passed on to a widget, spontaneous
        // both times; the hook sees it once, at the window.
        const bool fromWindowSystem = event->spontaneous() && receiver->isWindowType();
        if (!sysCommand && !fromWindowSystem) {
            return false;
        }
        // A copy: the hook may replace itself while it runs (a handler that ends a component).
        const TMessageEvent hook = Application().OnMessage;
        if (!hook) {
            return false;
        }
        TMsg msg;
        msg.hwnd = receiver;
        msg.event = event;
        if (sysCommand) {
            msg.message = WM_SYSCOMMAND;
            msg.wParam = static_cast<const SysCommandEvent*>(event)->Command();
        }
        bool handled = false;
        hook(msg, handled);
        return handled;
    }
};

void WatchQueue() {
    static QPointer<MessageHookFilter> filter;
    QCoreApplication* app = QCoreApplication::instance();
    if (filter || app == nullptr) {
        return;
    }
    filter = new MessageHookFilter(app);
    app->installEventFilter(filter);
}

}  // namespace

TApplication& Application() {
    static TApplication application;
    WatchQueue();
    return application;
}

QEvent::Type SysCommandEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void PostSysCommand(QWidget& window, std::uint32_t command) {
    QCoreApplication::postEvent(&window, new SysCommandEvent(command));
}

}  // namespace kestrix::platform
