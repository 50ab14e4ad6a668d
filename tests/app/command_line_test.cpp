// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kestrix::app {
namespace {

using Action = CommandLine::Action;

// One row of the table: the arguments without the program's name, and the action that parsing them
// must give.
struct Case {
    std::vector<std::string_view> Arguments;
    Action Expected;
};

TEST(CommandLine, HelpVersionQtOptionsAndRefusals) {
    // An option that takes a value uses up the next argument: in "-display :1 extra", ":1" belongs
    // to -display, so "extra" is left over and the line is refused.
    const std::vector<Case> cases = {
        {{}, Action::Run},
        {{"--help"}, Action::ShowHelp},
        {{"-h"}, Action::ShowHelp},
        {{"--version"}, Action::ShowVersion},
        {{"-style", "fusion", "--version"}, Action::ShowVersion},
        {{"-platform", "offscreen"}, Action::Run},
        {{"--platform", "xcb", "-display", ":3"}, Action::Run},
        {{"-style=fusion", "-reverse", "-widgetcount"}, Action::Run},
        {{"-qwindowgeometry", "300x200+10+10"}, Action::Run},
        {{"-x"}, Action::Fail},
        {{"--helpme"}, Action::Fail},
        {{"-version"}, Action::Fail},
        {{"-"}, Action::Fail},
        {{"7+3"}, Action::Fail},
        {{"-platform"}, Action::Fail},      // its value is missing
        {{"-platform=xcb"}, Action::Fail},  // Qt would not read this form
        {{"-reverse=yes"}, Action::Fail},   // takes no value
        {{"-display", ":1", "extra"}, Action::Fail},
        {{"-bogus", "--help"}, Action::Fail},  // refused before help is reached
    };
    for (const Case& c : cases) {
        // Joined only to name the row in a failure message; the row without arguments gives an
        // empty line.
        std::string line;
        for (const std::string_view argument : c.Arguments) {
            line += std::string(argument) + " ";
        }
        SCOPED_TRACE(line);
        const CommandLine parsed = ParseCommandLine(c.Arguments);
        EXPECT_EQ(parsed.Request, c.Expected);
        // Problem must be filled for a refusal and empty otherwise, so "-x" has to give a reason
        // and "--help" must not.
        EXPECT_EQ(parsed.Problem.empty(), c.Expected != Action::Fail);
    }
}

TEST(CommandLine, RemembersThePlatformAndDisplayQtWillUse) {
    const CommandLine parsed = ParseCommandLine({"-display", ":7", "--platform", "wayland"});
    EXPECT_EQ(parsed.Platform, "wayland");
    EXPECT_EQ(parsed.Display, ":7");
    const CommandLine plain = ParseCommandLine({"-style", "fusion"});
    // Options that name neither leave both unset, so a caller can tell "not given" from a value.
    EXPECT_FALSE(plain.Platform);
    EXPECT_FALSE(plain.Display);
}

// What an early finish leaves behind. An empty Status means that the program should go on and run.
struct Finish {
    std::optional<int> Status;
    std::string Out;
    std::string Err;
};

Finish FinishFor(const std::vector<std::string_view>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    // Called in a statement of its own, so both streams are complete before their text is copied
    // into the result.
    const std::optional<int> status = FinishEarly(ParseCommandLine(arguments), "kestrix", out, err);
    return {status, out.str(), err.str()};
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputRefusalsToStandardError) {
    const Finish help = FinishFor({"--help"});
    EXPECT_EQ(help.Status, 0);
    // Only the first line and one option are pinned, so the rest of the help can change without
    // breaking this test.
    EXPECT_TRUE(help.Out.starts_with("Usage: kestrix [OPTION]...\n")) << help.Out;
    EXPECT_NE(help.Out.find("--version"), std::string::npos);
    EXPECT_EQ(help.Err, "");

    const Finish version = FinishFor({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out, "kestrix 1.0.0.4\n");
    EXPECT_EQ(version.Err, "");

    const Finish refused = FinishFor({"--colour"});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(refused.Out, "");
    // The whole output is compared: the reason, a blank line, then the same usage text that
    // UsageText returns.
    EXPECT_EQ(refused.Err, "kestrix: unknown option '--colour'\n\n" + UsageText("kestrix"));

    const Finish run = FinishFor({"-platform", "xcb"});
    EXPECT_FALSE(run.Status);
    // The joined text is empty only if both streams are.
    EXPECT_EQ(run.Out + run.Err, "");
}

}  // namespace
}  // namespace kestrix::app
