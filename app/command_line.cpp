// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <array>
#include <ostream>

#ifndef KESTRIX_VERSION
#error "KESTRIX_VERSION must be defined by the build"
#endif

namespace kestrix::app {

namespace {

// Qt's own options, which QApplication takes out of the command line itself. Those with a value
// take the next argument; three of them also accept "-option=value", the others would be left
// unread in that form.
struct QtOption {
    // Stored without leading dashes and compared whole and case-sensitively, so "Platform" or
    // "plat" matches nothing.
    std::string_view Name;
    bool TakesValue;
    bool AcceptsEquals = false;
};

// The length is written out by hand and must match the rows. Raised without a new row, it would
// leave an entry with an empty name, which a bare "--" would then match instead of being refused.
constexpr std::array<QtOption, 21> QtOptions = {{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"name", true},
    {"title", true},
    {"visual", true},
    {"style", true, true},
    {"stylesheet", true, true},
    {"qmljsdebugger", true, true},
    {"reverse", false},
    {"widgetcount", false},
    {"sync", false},
    {"nograb", false},
    {"dograb", false},
}};

// The pointer leads into the constant table, so it stays valid for the whole run; nullptr means
// the name is not listed.
const QtOption* FindQtOption(std::string_view name) {
    for (const QtOption& option : QtOptions) {
        if (option.Name == name) {
            return &option;
        }
    }
    return nullptr;
}

// Starts from a fresh CommandLine, so a platform or display read before the bad argument is not
// carried along.
CommandLine Refuse(std::string problem) {
    CommandLine refused;
    refused.Request = CommandLine::Action::Fail;
    refused.Problem = std::move(problem);
    return refused;
}

}  // namespace

// Works from left to right and stops at the first argument that decides the outcome: "--help
// --bogus" shows the help, while "--bogus --help" is refused. The result holds copies, so it does
// not depend on the argument views afterwards.
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
    CommandLine result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            result.Request = CommandLine::Action::ShowHelp;
            return result;
        }
        if (argument == "--version") {
            result.Request = CommandLine::Action::ShowVersion;
            return result;
        }
        // The size is tested first because an empty argument has no first character to read. A
        // lone "-" is refused here too.
        if (argument.size() < 2 || argument[0] != '-') {
            return Refuse("unexpected argument '" + std::string(argument) + "'");
        }
        // Qt reads its options with one dash or two.
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        // Stays empty when there is no "=", which keeps "-style" (value still to come) apart from
        // "-style=" (value given, but empty).
        std::optional<std::string_view> value;
        // Only the first "=" splits: "--style=a=b" gives the name "style" and the value "a=b".
        if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const QtOption* option = FindQtOption(name);
        // "-style=fusion" passes, but "-platform=xcb" and "-reverse=1" are refused, since their
        // entries do not accept "=".
        if (option == nullptr || (value && !option->AcceptsEquals)) {
            return Refuse("unknown option '" + std::string(argument) + "'");
        }
        if (option->TakesValue && !value) {
            if (i + 1 == arguments.size()) {
                return Refuse("option '" + std::string(argument) + "' needs a value");
            }
            // Taken whatever it looks like, and stepped over by the loop: in "-platform --help"
            // the platform becomes "--help" and no help is shown.
            value = arguments[++i];
        }
        // Both names take a value in the table, so the value is set by now. A repeated option
        // overwrites the earlier one; the other options are only checked.
        if (name == "platform") {
            result.Platform = std::string(*value);
        } else if (name == "display") {
            result.Display = std::string(*value);
        }
    }
    return result;
}

std::string UsageText(std::string_view program) {
    std::string text = "Usage: ";
    text += program;
    text +=
        " [OPTION]...\n"
        "A small calculator that stays above your other windows.\n"
        "\n"
        "  -h, --help        show this help and exit\n"
        "      --version     show the version and exit\n"
        "\n"
        "Qt's own options are accepted as well, among them -platform NAME, -display DISPLAY,\n"
        "-style STYLE and -reverse. Without -platform or QT_QPA_PLATFORM the calculator uses\n"
        "the X server named by DISPLAY when one answers (XWayland on a Wayland desktop), so\n"
        "that it can stay on top and start centred.\n"
        "\n"
        "Every key can be typed: see the help window (F1) or the manual page kestrix(1).\n";
    return text;
}

std::string VersionText() {
    return std::string("kestrix ") + KESTRIX_VERSION + "\n";
}

std::optional<int> FinishEarly(const CommandLine& commandLine, std::string_view program,
                               std::ostream& out, std::ostream& err) {
    switch (commandLine.Request) {
        case CommandLine::Action::Run:
            return std::nullopt;
        case CommandLine::Action::ShowHelp:
            // Flushed before the stream is tested, so that a failed write, such as to a full disk,
            // shows up as status 1.
            out << UsageText(program) << std::flush;
            return out ? 0 : 1;
        case CommandLine::Action::ShowVersion:
            out << VersionText() << std::flush;
            return out ? 0 : 1;
        case CommandLine::Action::Fail:
            err << program << ": " << commandLine.Problem << "\n\n" << UsageText(program);
            err.flush();
            return 2;
    }
    // Reached only if Request holds none of the enumerators; it then ends like a refusal, without
    // a message.
    return 2;
}

}  // namespace kestrix::app
