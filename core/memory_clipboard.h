// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/text_clipboard.h"

namespace kestrix::core {

// A clipboard held in memory: a text or none, and a switch that makes it refuse to open, as a
// desktop clipboard owned by another program does. The replay tool, the fuzzer, the benchmarks
// and everything that runs the calculator without a desktop use it.
class MemoryClipboard final : public TextClipboard {
public:
    // A locked clipboard still tells that it holds nothing: only reading its text needs it open.
    ClipboardText GetText() override {
        if (!text_) {
            return {};
        }
        if (locked_) {
            return {ClipboardText::Status::CannotOpen, {}};
        }
        return {ClipboardText::Status::Text, text_->substr(0, text_->find('\0'))};
    }
    bool SetText(std::string_view text) override {
        if (locked_) {
            return false;
        }
        text_ = std::string(text);
        return true;
    }

    void Hold(std::optional<std::string> text) { text_ = std::move(text); }
    void Lock(bool locked) { locked_ = locked; }
    const std::optional<std::string>& Content() const { return text_; }

private:
    std::optional<std::string> text_;
    bool locked_ = false;
};

}  // namespace kestrix::core
