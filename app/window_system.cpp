// SPDX-License-Identifier: MIT
#include "app/window_system.h"

#include <cstdlib>

#include <xcb/xcb.h>

namespace kestrix::app {

bool XServerAnswers(const std::string& display) {
    xcb_connection_t* connection =
        xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    // xcb_connect never returns null; a failed connection reports its error instead.
    const bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answered;
}

std::optional<std::string> PlatformToRequest(
    const CommandLine& commandLine, const char* platformVariable, const char* displayVariable,
    const std::function<bool(const std::string&)>& answers) {
    if (commandLine.Platform || (platformVariable != nullptr && *platformVariable != '\0')) {
        return std::nullopt;
    }
    const std::string display =
        commandLine.Display ? *commandLine.Display
                            : std::string(displayVariable != nullptr ? displayVariable : "");
    if (display.empty() || !answers(display)) {
        return std::nullopt;
    }
    return std::string("xcb");
}

void ChooseWindowSystem(const CommandLine& commandLine) {
    const std::optional<std::string> platform = PlatformToRequest(
        commandLine, std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), XServerAnswers);
    if (platform) {
        // Qt reads the variable when the application object is made, after this.
        setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
    }
}

}  // namespace kestrix::app
