// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrix::app {

// What the command line asks for. The calculator itself takes no arguments; besides its own
// --help and --version it lets through the options that Qt reads for itself.
struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Fail };

    Action Request = Action::Run;
    std::string Problem;                  // why the line was refused, for Fail
    std::optional<std::string> Platform;  // Qt's -platform, when given
    std::optional<std::string> Display;   // Qt's -display, when given
};

// Reads the arguments after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

// The usage text that --help prints and that follows a refused command line.
std::string UsageText(std::string_view program);

// "kestrix 1.0.0.4": the program's file version.
std::string VersionText();

// Carries out --help, --version or a refusal, before any window system is needed: returns the
// exit status when the program should end here (0 after help or version, 2 after a refusal),
// nothing when it should start.
std::optional<int> FinishEarly(const CommandLine& commandLine, std::string_view program,
                               std::ostream& out, std::ostream& err);

}  // namespace kestrix::app
