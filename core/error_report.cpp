// SPDX-License-Identifier: MIT
#include "core/error_report.h"

#include "core/ascii_case.h"

namespace kestrix::core {

std::string ErrorReportText(std::string_view message) {
    std::string text(message);
    // The cast makes bytes above 127 sort after the period even where char is signed; an
    // exclamation mark sorts before it, so "Stop!" stays unchanged.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

std::string ProgramTitle(std::string_view programPath) {
    const std::size_t folderEnd = programPath.find_last_of("/\\");
    std::string_view name =
        folderEnd == std::string_view::npos ? programPath : programPath.substr(folderEnd + 1);
    // Without a period, find returns npos and substr keeps the whole name; CALC.V2.EXE is cut to
    // CALC and ends as Calc.
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) {
        title[i] = AsciiLower(title[i]);
    }
    return title;
}

}  // namespace kestrix::core
