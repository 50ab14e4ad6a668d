// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "core/text_clipboard.h"

namespace kestrix::desktop {

// The clipboard's Unicode as the calculator's single-byte text, Latin-1 (the way back is
// FromLatin1): a character beyond it (a whole surrogate pair counting as one) becomes "?", and
// the text ends at its first NUL. Linear in the text's length, whatever it holds.
std::string ToSingleByteText(const QString& text);

class InputTimes;

// The core's clipboard on the desktop clipboard's plain text. A paste asks the clipboard once.
// On X another program's text is read with a limit of about a second for the whole transfer,
// during which the window waits, as it does for every command. The paste keys pressed meanwhile
// get that paste's answer without asking again: each would otherwise wait as long once more,
// and the answer is what the clipboard held when they were pressed.
// Made after the application object, which must outlive it.
class QtTextClipboard final : public core::TextClipboard {
public:
    // `interrupt` is a descriptor that has something to read once the program is asked to end
    // (-1 for none): a paste that waits on the clipboard's owner gives up then.
    explicit QtTextClipboard(int interrupt = -1);
    ~QtTextClipboard() override;
    QtTextClipboard(const QtTextClipboard&) = delete;
    QtTextClipboard& operator=(const QtTextClipboard&) = delete;

    core::ClipboardText GetText() override;
    bool SetText(std::string_view text) override;

private:
    core::ClipboardText ReadFromOwner();

    // The answer of the last paste that asked another program, and the X server's time (in its
    // milliseconds) by which that paste had ended.
    struct Answer {
        core::ClipboardText Text;
        std::uint32_t EndedAt = 0;
        std::chrono::steady_clock::time_point EndedHere;
    };

    // The X display the toolkit connected to, by the name it was given.
    std::optional<std::string> display_;
    int interrupt_;
    std::unique_ptr<InputTimes> inputTimes_;
    std::optional<Answer> last_;
};

}  // namespace kestrix::desktop
