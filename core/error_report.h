// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace kestrix::core {

// The text of the error box: the message, with a period added when it is not empty and its last
// character sorts after ".".
std::string ErrorReportText(std::string_view message);

// The application's title from the program file's path: the file name without its folder and
// without everything from its first ".", every character after the first in lower case.
std::string ProgramTitle(std::string_view programPath);

}  // namespace kestrix::core
