// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/command_line.h"

namespace kestrix::app {

// Whether an X server answers at the given display name (the DISPLAY variable's when empty).
bool XServerAnswers(const std::string& display);

// The Qt platform the calculator must ask for, if any. Staying on top of other windows and
// starting centred need X11: a native Wayland window gets neither. So when neither the user
// (QT_QPA_PLATFORM, -platform) nor anybody else chose a platform and an X server answers, that
// is XWayland on a Wayland desktop or the X server itself, and the answer is "xcb". Otherwise
// Qt keeps its own choice.
std::optional<std::string> PlatformToRequest(
    const CommandLine& commandLine, const char* platformVariable, const char* displayVariable,
    const std::function<bool(const std::string&)>& answers);

// Applies that choice to this process before the application object reads it.
void ChooseWindowSystem(const CommandLine& commandLine);

}  // namespace kestrix::app
