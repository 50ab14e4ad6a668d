// SPDX-License-Identifier: MIT
#include "core/error_report.h"

#include <gtest/gtest.h>

namespace kestrix::core {
namespace {

// Checks two text helpers by table: one ends an error message with a period where needed, the
// other derives a title from the program's path.
TEST(ErrorReportText, AddsPeriodOnlyAfterCharactersSortingAfterIt) {
    // The last character is compared with '.', which is 46: '/' (47) gets a period, '-' (45) does
    // not. '\xe9' must compare as 233, not as a negative char.
    const struct {
        std::string_view Message;
        std::string_view Text;
    } cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"'' is not a valid floating point value", "'' is not a valid floating point value."},
        {"", ""},
        {"Done.", "Done."},
        {"ends in a dash -", "ends in a dash -"},
        {"ends in a comma,", "ends in a comma,"},
        {"'1.2.3'", "'1.2.3'"},  // the quote sorts before the period
        {"5/", "5/."},
        {"7", "7."},
        {"caf\xe9", "caf\xe9."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorReportText(c.Message), c.Text) << c.Message;
    }
}

// The directory goes first, so the dot in "build.d" does not cut the name.
TEST(ProgramTitle, FileNameUpToFirstDotWithTheRestLowered) {
    const struct {
        std::string_view Path;
        std::string_view Title;
    } cases[] = {
        {"/usr/bin/kestrix", "kestrix"},
        {"kestrix", "kestrix"},
        {"/opt/Tools/KESTRIX.BIN.old", "Kestrix"},
        {"C:\\Apps\\CALC.EXE", "Calc"},
        {"/home/me/build.d/kestrix", "kestrix"},
        {"/tmp/.hidden", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProgramTitle(c.Path), c.Title) << c.Path;
    }
}

}  // namespace
}  // namespace kestrix::core
