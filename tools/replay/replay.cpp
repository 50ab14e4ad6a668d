// SPDX-License-Identifier: MIT
// kestrix-replay: reads one key recipe per line from standard input, runs it on a fresh
// calculator core and prints one line with the display, the memory, every request, the state
// and the clipboard.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/calculator.h"
#include "core/command_for_key.h"
#include "core/memory_clipboard.h"

namespace {

using kestrix::core::Calculator;
using kestrix::core::CommandForKey;
using kestrix::core::CommandOutcome;
using kestrix::core::Cue;
using kestrix::core::DisplayRefresh;
using kestrix::core::ErrorKind;
using kestrix::core::KeypadCommand;
using kestrix::core::KeypadInput;
using kestrix::core::WindowRequest;

// Drives the calculator from text and renders the outcome in a form that can be compared byte for
// byte. The main loop splits each line at spaces and feeds the tokens to a Scenario, whose Step
// either runs a calculator command or changes the clipboard. Record gathers the requests of each
// command as it runs, and Report joins them with the final state once the line is used up. The
// first unknown token ends the whole program.
struct NamedCommand {
    std::string_view Token;
    KeypadCommand Command;
};

// Matched against the whole token with case respected, so "C" and "Ce" cannot be confused and
// their order is free. Digits are absent because Step handles them, passing the digit's value
// along with the command.
constexpr NamedCommand NamedCommands[] = {
    {".", KeypadCommand::Point},
    {"+", KeypadCommand::Add},
    {"-", KeypadCommand::Subtract},
    {"*", KeypadCommand::Multiply},
    {"/", KeypadCommand::Divide},
    {"^", KeypadCommand::RaiseToPower},
    {"=", KeypadCommand::Equals},
    {"neg", KeypadCommand::Negate},
    {"pct", KeypadCommand::Percent},
    {"inv", KeypadCommand::Inverse},
    {"sqr", KeypadCommand::SquareRoot},
    {"B", KeypadCommand::Backspace},
    {"Ce", KeypadCommand::ClearEntry},
    {"C", KeypadCommand::AllClear},
    {"MS", KeypadCommand::MemoryStore},
    {"MR", KeypadCommand::MemoryRecall},
    {"MC", KeypadCommand::MemoryClear},
    {"copy", KeypadCommand::Copy},
    {"paste", KeypadCommand::Paste},
    {"Xcopy", KeypadCommand::CopyButton},
    {"Vpaste", KeypadCommand::PasteButton},
    {"help", KeypadCommand::ShowHelp},
    {"about", KeypadCommand::ShowAbout},
    {"esc", KeypadCommand::ToggleKeypad},
    {"noise", KeypadCommand::EnableSound},
    {"silent", KeypadCommand::DisableSound},
};

// The name arrays are indexed by enumerator value, so their order must follow the enums. The last
// line takes whatever is neither a cue nor a refresh for a window request; a further alternative
// in the variant needs its own branch, or std::get throws.
std::string_view RequestName(const kestrix::core::Request& request) {
    constexpr std::string_view refreshes[] = {"None", "Immediate", "Deferred"};
    constexpr std::string_view windowRequests[] = {"MemOn",  "MemOff",  "Help",    "About",
                                                   "Toggle", "SoundOn", "SoundOff"};
    if (const auto* cue = std::get_if<Cue>(&request)) {
        return kestrix::core::CueName(*cue);
    }
    if (const auto* refresh = std::get_if<DisplayRefresh>(&request)) {
        return refreshes[static_cast<int>(*refresh)];
    }
    return windowRequests[static_cast<int>(std::get<WindowRequest>(request))];
}

// Indexed by enumerator value as well: a new error kind needs its name at the same position.
std::string_view ErrorKindName(ErrorKind kind) {
    constexpr std::string_view names[] = {"EConvertError", "EZeroDivide", "EInvalidOp", "EOverflow",
                                          "Exception"};
    return names[static_cast<int>(kind)];
}

// Gives -1 for a character that is no hex digit, which DecodeHex tests for.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Turns pairs of hex digits into bytes: "4a" becomes 4 * 16 + 10 = 74, the letter J. An odd length
// or a bad digit gives nullopt, while empty input gives an empty string, so callers must tell the
// two apart.
std::optional<std::string> DecodeHex(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexValue(hex[i]);
        const int low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// Printable ASCII stands as it is; everything else, and the characters that would make the
// line ambiguous, as \xHH.
void AppendEscaped(std::string& line, std::string_view text, std::string_view alsoEscaped) {
    constexpr char digits[] = "0123456789ABCDEF";
    for (const char c : text) {
        // Plain char may be signed; without the cast a byte such as 0xE9 could turn negative and
        // index outside digits. It comes out as \xE9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte <= 0x7E && c != '"' && c != '\\' &&
            alsoEscaped.find(c) == std::string_view::npos) {
            line += c;
        } else {
            line += "\\x";
            line += digits[byte >> 4];
            line += digits[byte & 0xF];
        }
    }
}

void AppendQuoted(std::string& line, std::string_view text) {
    line += '"';
    AppendEscaped(line, text, {});
    line += '"';
}

// Writes the exact bit pattern, highest digit first, so results that would print alike still
// differ: 1.0 is 3ff0000000000000, and -0.0 differs from 0.0 in its first digit.
void AppendBits(std::string& line, double value) {
    constexpr char digits[] = "0123456789abcdef";
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int shift = 60; shift >= 0; shift -= 4) {
        line += digits[(bits >> shift) & 0xF];
    }
}

class Scenario {
public:
    // Starts the calculator before any token runs. Nothing from Start reaches the report, since
    // only Step calls Record.
    Scenario() : calculator_(clipboard_) { calculator_.Start(); }

    // Runs one token; false when the token is not part of the language.
    bool Step(std::string_view token) {
        if (token.size() == 1 && token[0] >= '0' && token[0] <= '9') {
            Record(
                calculator_.Run(KeypadCommand::Digit, static_cast<std::uint8_t>(token[0] - '0')));
            return true;
        }
        for (const NamedCommand& named : NamedCommands) {
            if (named.Token == token) {
                Record(calculator_.Run(named.Command));
                return true;
            }
        }
        if (token.starts_with("key:")) {
            const auto byte = DecodeHex(token.substr(4));
            // Exactly one byte is required: "key:" alone and "key:4142" are both rejected as
            // unknown tokens.
            if (!byte || byte->size() != 1) {
                return false;
            }
            // A byte that maps to no command is still a valid token. It runs nothing and leaves no
            // entry in the report, not even an empty one.
            if (const std::optional<KeypadInput> input = CommandForKey((*byte)[0], false)) {
                Record(calculator_.Run(*input));
            }
            return true;
        }
        if (token.starts_with("clip:")) {
            auto text = DecodeHex(token.substr(5));
            if (!text) {
                return false;
            }
            // "clip:" with no digits hands over an empty string, whereas "clip-none" hands over no
            // text at all.
            clipboard_.Hold(std::move(*text));
            return true;
        }
        if (token == "clip-none") {
            clipboard_.Hold(std::nullopt);
        } else if (token == "clip-lock") {
            clipboard_.Lock(true);
        } else if (token == "clip-unlock") {
            clipboard_.Lock(false);
        } else {
            return false;
        }
        return true;
    }

    std::string Report() const {
        const auto& state = calculator_.State();
        std::string line = "display=";
        AppendQuoted(line, state.DisplayText);
        line += " | memory=";
        AppendQuoted(line, state.MemoryText);
        line += " | out=";
        line += requests_;
        line += " | state=op=";
        line += state.PendingOp;
        line += " n=" + std::to_string(state.OpCount);
        line += state.OperandSlot ? " slot=1" : " slot=0";
        line += state.ChainMode ? " chain=1" : " chain=0";
        line += state.FreshEntry ? " fresh=1" : " fresh=0";
        line += state.PointEntered ? " point=1" : " point=0";
        line += " a=";
        AppendBits(line, state.OperandA);
        line += " b=";
        AppendBits(line, state.OperandB);
        line += " r=";
        AppendBits(line, state.ResultValue);
        line += " | clip=";
        // Quoting keeps the cases apart: empty text prints as "" and missing text as a bare none.
        if (clipboard_.Content()) {
            AppendQuoted(line, *clipboard_.Content());
        } else {
            line += "none";
        }
        return line;
    }

private:
    void Record(const CommandOutcome& outcome) {
        // Commands are parted by semicolons and counted rather than judged by whether requests_ is
        // empty, so a command without requests keeps its place: three commands with a silent
        // middle one read a;;b.
        if (commands_++ > 0) {
            requests_ += ';';
        }
        bool first = true;
        // Puts a comma before every item but the first of this command; the error shares it, so it
        // follows the requests in the same list.
        const auto separate = [&] {
            if (!first) {
                requests_ += ',';
            }
            first = false;
        };
        for (const auto& request : outcome) {
            separate();
            requests_ += RequestName(request);
        }
        if (outcome.Error) {
            separate();
            requests_ += "E:";
            requests_ += ErrorKindName(outcome.Error->Kind);
            requests_ += ':';
            // Commas and semicolons are escaped too because they separate items and commands here:
            // "a,b" becomes a\x2Cb.
            AppendEscaped(requests_, outcome.Error->Message, ",;");
        }
    }

    // Must stay declared before calculator_: members are built in this order, and the calculator
    // is given the clipboard in its constructor.
    kestrix::core::MemoryClipboard clipboard_;
    Calculator calculator_;
    std::string requests_;
    std::size_t commands_ = 0;
};

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    std::string output;
    long lineNumber = 0;
    while (std::getline(std::cin, line)) {
        // Counted before the skip below, so an error message gives the line's true position in the
        // input.
        ++lineNumber;
        // A comment needs its # in the first column. A line of spaces alone is not skipped and
        // reports a freshly started calculator.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // Built anew for each line, so memory, clipboard and pending operations cannot leak from
        // one recipe into the next.
        Scenario scenario;
        const std::string_view text = line;
        std::size_t pos = 0;
        while (pos < text.size()) {
            if (text[pos] == ' ') {
                ++pos;
                continue;
            }
            // For the last token find returns npos, which min cuts down to the line's length.
            const std::size_t end = std::min(text.find(' ', pos), text.size());
            const std::string_view token = text.substr(pos, end - pos);
            if (!scenario.Step(token)) {
                // Pushes out the reports of earlier lines before the message goes to the error
                // stream. The failing line gets no report and later lines are not read.
                std::cout << std::flush;
                std::cerr << "kestrix-replay: line " << lineNumber << ": unknown token '" << token
                          << "'\n";
                return 2;
            }
            pos = end;
        }
        output = scenario.Report();
        output += '\n';
        std::cout.write(output.data(), static_cast<std::streamsize>(output.size()));
    }
    return 0;
}
