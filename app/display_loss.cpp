// SPDX-License-Identifier: MIT
#include "app/display_loss.h"

#include "app/window_system.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include "desktop/x11/window_events.h"

namespace kestrix::app {

namespace {

QtMessageHandler previousHandler = nullptr;

void WatchForDisplayLoss(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Qt's words when no platform could connect to its display, before it aborts: that is no
    // crash, and nothing is left to tear down.
    if (type == QtFatalMsg && text.contains(QLatin1String("no Qt platform plugin could be"))) {
        // Qt's X11 platform is tried only with a display named, which start-up put in DISPLAY.
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        const bool x11 = platform == "xcb" || platform.startsWith("xcb:");
        const std::string line =
            NoDisplayMessage(x11 ? qEnvironmentVariable("DISPLAY").toStdString() : std::string());
        std::fprintf(stderr, "kestrix: %s\n", line.c_str());
        std::_Exit(1);
    }
    previousHandler(type, context, text);
    // The xcb plugin's words as it gives up on a broken connection; it calls exit(1) next.
    if (type == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection broke"))) {
        std::_Exit(1);
    }
}

}  // namespace

void EndAtOnceWhenTheDisplayIsLost() {
    if (previousHandler == nullptr) {
        previousHandler = qInstallMessageHandler(WatchForDisplayLoss);
    }
}

WindowLossWatch::WindowLossWatch(const QWidget& window) : window_(window) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowLossWatch::~WindowLossWatch() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowLossWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                        qintptr* /*result*/) {
    // The toolkit selects the structure's events of its top-level windows, so the server tells
    // it when one of them is destroyed; no other program's window carries this id.
    if (desktop::IsWindowDestroyed(eventType, message, window_.internalWinId())) {
        QCoreApplication::exit(0);
    }
    return false;
}

}  // namespace kestrix::app
