// SPDX-License-Identifier: MIT
#include "app/window_system.h"

#include <cstdlib>
#include <ostream>
#include <string_view>

namespace kestrix::app {

using desktop::XServerReply;

namespace {

// How long a named X server has to answer before start-up gives up on it: far beyond what a
// local or remote server needs, short enough that a person does not wonder whether it started.
constexpr std::chrono::milliseconds XServerPatience{2000};

bool IsSet(const char* variable) {
    return variable != nullptr && *variable != '\0';
}

}  // namespace

WindowSystemChoice ChooseWindowSystemFor(
    const CommandLine& commandLine, const WindowSystemVariables& variables,
    const std::function<XServerReply(const std::string&)>& ask) {
    const std::string display = commandLine.Display        ? *commandLine.Display
                                : IsSet(variables.Display) ? std::string(variables.Display)
                                                           : std::string();
    if (commandLine.Platform || IsSet(variables.Platform)) {
        // Qt's X11 platform ends the process with an abort when it has no display to connect
        // to; any other platform is for Qt to try.
        const std::string_view chosen =
            commandLine.Platform ? std::string_view(*commandLine.Platform) : variables.Platform;
        const bool x11 = chosen == "xcb" || chosen.starts_with("xcb:");
        if (x11 && display.empty()) {
            return {std::nullopt, true, false, {}};
        }
        // Qt would wait for an X server that does not answer as long as it takes.
        if (x11 && ask(display) == XServerReply::Silent) {
            return {std::nullopt, true, true, display};
        }
        return {};
    }
    bool refused = false;
    if (!display.empty()) {
        switch (ask(display)) {
            case XServerReply::Answers:
                return {"xcb", false, false, {}};
            case XServerReply::Silent:
                return {std::nullopt, true, true, display};
            case XServerReply::Refuses:
                refused = true;
                break;
        }
    }
    if (IsSet(variables.WaylandDisplay)) {
        return {};
    }
    return {std::nullopt, true, false, refused ? display : std::string()};
}

std::string NoDisplayMessage(const std::string& unansweredDisplay) {
    if (unansweredDisplay.empty()) {
        return "cannot open a display: set DISPLAY or WAYLAND_DISPLAY";
    }
    return "cannot open display '" + unansweredDisplay + "': no X server answers there";
}

std::optional<int> ChooseWindowSystem(const CommandLine& commandLine, std::ostream& err) {
    const WindowSystemChoice choice = ChooseWindowSystemFor(
        commandLine,
        {std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")},
        [](const std::string& display) { return desktop::AskXServer(display, XServerPatience); });
    if (choice.NoDisplay) {
        err << "kestrix: " << NoDisplayMessage(choice.UnansweredDisplay) << std::endl;
        if (choice.XServerSilent) {
            // Returning would run the process's exit handlers beside the thread that still
            // waits inside the X library.
            std::_Exit(1);
        }
        return 1;
    }
    if (choice.Platform) {
        // Qt reads the variable when the application object is made, after this.
        setenv("QT_QPA_PLATFORM", choice.Platform->c_str(), 1);
    }
    if (commandLine.Display) {
        // Libraries that open the display for themselves read the variable, not Qt's option:
        // the GTK platform theme of a GNOME desktop ends the process when it names no display.
        // They must open the one the window is on.
        setenv("DISPLAY", commandLine.Display->c_str(), 1);
    }
    return std::nullopt;
}

}  // namespace kestrix::app
