// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "desktop/x11/x_server.h"

namespace kestrix::app {

// What start-up does about the window system.
struct WindowSystemChoice {
    // The Qt platform the calculator must ask for, if any.
    std::optional<std::string> Platform;
    // No window system can be reached: the program cannot start.
    bool NoDisplay = false;
    // The X server was asked and did not answer in time.
    bool XServerSilent = false;
    // The X display that was asked and did not answer, when one was named.
    std::string UnansweredDisplay;
};

// The environment variables the choice depends on (null when unset).
struct WindowSystemVariables {
    const char* Platform = nullptr;        // QT_QPA_PLATFORM
    const char* Display = nullptr;         // DISPLAY
    const char* WaylandDisplay = nullptr;  // WAYLAND_DISPLAY
};

// Staying on top of other windows and starting centred need X11: a native Wayland window gets
// neither. So when neither the user (QT_QPA_PLATFORM, -platform) nor anybody else chose a
// platform and an X server answers, that is XWayland on a Wayland desktop or the X server
// itself, the platform is "xcb"; otherwise Qt keeps its own choice, unless nothing is there for
// it to choose: no X server that answers and no Wayland display. A platform the user chose is
// left to Qt.
WindowSystemChoice ChooseWindowSystemFor(
    const CommandLine& commandLine, const WindowSystemVariables& variables,
    const std::function<desktop::XServerReply(const std::string&)>& ask);

// The line that tells the user why the program cannot start: no display named, or the X display
// named (DISPLAY, -display) does not answer.
std::string NoDisplayMessage(const std::string& unansweredDisplay);

// Makes that choice for this process, before the application object reads it. Without a
// display it says so in one line on err and returns the exit status 1; when the X server did
// not answer it ends the process at once with that status, since a thread is still held by it.
std::optional<int> ChooseWindowSystem(const CommandLine& commandLine, std::ostream& err);

}  // namespace kestrix::app
