// SPDX-License-Identifier: MIT
#include "app/window_system.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kestrix::app {
namespace {

using Reply = desktop::XServerReply;

// Feeds each row's command line, environment variables and X server reply to ChooseWindowSystemFor
// and compares the choice that comes back. The X server is replaced by a callback that returns the
// row's reply and notes which display it was asked about, so the rows also fix when a server must
// not be contacted at all. A second test covers the closing line, whose wording depends on whether
// a silent display is known.
struct Case {
    const char* Name;
    std::vector<std::string_view> Arguments;
    // Filled in the order platform choice, X display, Wayland display. A null pointer is an unset
    // variable, and the rows with "" expect an empty one to count the same.
    WindowSystemVariables Variables;
    // Only matters if the callback runs: rows with an empty AskedDisplay still hold a reply, which
    // must not influence the result.
    Reply ServerReply;
    // Empty where the choice names no platform, either because the user already did or because X11
    // is not picked.
    std::optional<std::string> Platform;
    bool NoDisplay;
    std::string AskedDisplay;  // the display the X server was asked about, if any
};

// Refusal and silence lead to different results. With ":9" and "wayland-0" set, a server that
// refuses leaves Wayland usable, so NoDisplay is false, while a silent one makes NoDisplay true
// despite Wayland.
TEST(WindowSystem, ChoosesX11WhenNobodyChoseAndAnXServerAnswersAndNothingWithoutADisplay) {
    const std::vector<Case> cases = {
        {"a Wayland desktop with XWayland",
         {},
         {nullptr, ":0", "wayland-0"},
         Reply::Answers,
         "xcb",
         false,
         ":0"},
        {"an empty variable is no choice",
         {},
         {"", ":1", nullptr},
         Reply::Answers,
         "xcb",
         false,
         ":1"},
        {"-display names the server to ask",
         {"-display", ":5"},
         {nullptr, ":0", nullptr},
         Reply::Answers,
         "xcb",
         false,
         ":5"},
        {"-display without DISPLAY", {"-display", ":5"}, {}, Reply::Answers, "xcb", false, ":5"},
        {"the user's variable wins",
         {},
         {"wayland", ":0", nullptr},
         Reply::Answers,
         std::nullopt,
         false,
         ""},
        {"the user's -platform wins",
         {"-platform", "offscreen"},
         {},
         Reply::Answers,
         std::nullopt,
         false,
         ""},
        {"only a Wayland display",
         {},
         {nullptr, nullptr, "wayland-0"},
         Reply::Answers,
         std::nullopt,
         false,
         ""},
        {"an X display that refuses, with Wayland",
         {},
         {nullptr, ":9", "wayland-0"},
         Reply::Refuses,
         std::nullopt,
         false,
         ":9"},
        {"the user's X11 without any display",
         {},
         {"xcb", nullptr, nullptr},
         Reply::Answers,
         std::nullopt,
         true,
         ""},
        {"the user's X11 with options, without any display",
         {"-platform", "xcb:nograb"},
         {},
         Reply::Answers,
         std::nullopt,
         true,
         ""},
        {"the user's X11 with -display",
         {"-platform", "xcb", "-display", ":3"},
         {},
         Reply::Answers,
         std::nullopt,
         false,
         ":3"},
        {"the user's X11 with a display that does not answer",
         {},
         {"xcb", ":4", nullptr},
         Reply::Silent,
         std::nullopt,
         true,
         ":4"},
        {"the user's X11 with a display that refuses is for Qt to report",
         {},
         {"xcb", ":4", nullptr},
         Reply::Refuses,
         std::nullopt,
         false,
         ":4"},
        {"the user's Wayland is for Qt to try",
         {},
         {"wayland", nullptr, nullptr},
         Reply::Answers,
         std::nullopt,
         false,
         ""},
        {"no display at all", {}, {}, Reply::Answers, std::nullopt, true, ""},
        {"empty variables are no display",
         {},
         {"", "", ""},
         Reply::Answers,
         std::nullopt,
         true,
         ""},
        {"an X display that refuses, alone",
         {},
         {nullptr, ":9", nullptr},
         Reply::Refuses,
         std::nullopt,
         true,
         ":9"},
        {"an X display that does not answer",
         {},
         {nullptr, ":9", "wayland-0"},
         Reply::Silent,
         std::nullopt,
         true,
         ":9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts empty for each row, so an empty string after the call means that no server was
        // asked.
        std::string asked;
        const auto ask = [&](const std::string& display) {
            asked = display;
            return c.ServerReply;
        };
        const WindowSystemChoice choice =
            ChooseWindowSystemFor(ParseCommandLine(c.Arguments), c.Variables, ask);
        EXPECT_EQ(choice.Platform, c.Platform);
        EXPECT_EQ(choice.NoDisplay, c.NoDisplay);
        // Silence may be reported only by a server that was really asked, hence the second
        // condition.
        EXPECT_EQ(choice.XServerSilent, c.ServerReply == Reply::Silent && !asked.empty());
        EXPECT_EQ(asked, c.AskedDisplay);
        // The line at the end names the display that did not answer, not variables to set.
        EXPECT_EQ(choice.UnansweredDisplay, choice.NoDisplay ? c.AskedDisplay : "");
    }
}

// An empty argument means no display was named, so the line lists the variables to set; otherwise
// it quotes the display as given, screen number included.
TEST(WindowSystem, TheLineSaysWhatToSetOrWhichDisplayDidNotAnswer) {
    EXPECT_EQ(NoDisplayMessage(""), "cannot open a display: set DISPLAY or WAYLAND_DISPLAY");
    EXPECT_EQ(NoDisplayMessage("remote:3.0"),
              "cannot open display 'remote:3.0': no X server answers there");
}

}  // namespace
}  // namespace kestrix::app
