// SPDX-License-Identifier: MIT
#include "app/window_system.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kestrix::app {
namespace {

struct Case {
    const char* Name;
    std::vector<std::string_view> Arguments;
    const char* PlatformVariable;
    const char* DisplayVariable;
    bool ServerAnswers;
    std::optional<std::string> Expected;
    std::string AskedDisplay;  // the display the X server was asked about, if any
};

TEST(WindowSystem, ChoosesX11OnlyWhenNobodyChoseAndAnXServerAnswers) {
    const std::vector<Case> cases = {
        {"a Wayland desktop with XWayland", {}, nullptr, ":0", true, "xcb", ":0"},
        {"an empty variable is no choice", {}, "", ":1", true, "xcb", ":1"},
        {"-display names the server to ask", {"-display", ":5"}, nullptr, ":0", true, "xcb", ":5"},
        {"the user's variable wins", {}, "wayland", ":0", true, std::nullopt, ""},
        {"the user's -platform wins",
         {"-platform", "wayland"},
         nullptr,
         ":0",
         true,
         std::nullopt,
         ""},
        {"no X display named", {}, nullptr, nullptr, true, std::nullopt, ""},
        {"an empty DISPLAY", {}, nullptr, "", true, std::nullopt, ""},
        {"an X display that does not answer", {}, nullptr, ":9", false, std::nullopt, ":9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string asked;
        const auto answers = [&](const std::string& display) {
            asked = display;
            return c.ServerAnswers;
        };
        EXPECT_EQ(PlatformToRequest(ParseCommandLine(c.Arguments), c.PlatformVariable,
                                    c.DisplayVariable, answers),
                  c.Expected);
        EXPECT_EQ(asked, c.AskedDisplay);
    }
}

TEST(WindowSystem, AnAbsentXServerDoesNotAnswer) {
    EXPECT_FALSE(XServerAnswers(":65000"));
    EXPECT_FALSE(XServerAnswers("no-such-host.invalid:0"));
}

}  // namespace
}  // namespace kestrix::app
