// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "core/cue.h"

namespace kestrix::core {

enum class DisplayRefresh : std::uint8_t { None, Immediate, Deferred };

// Requests that only the windows can carry out.
enum class WindowRequest : std::uint8_t {
    MemoryIndicatorOn,
    MemoryIndicatorOff,
    ShowHelp,
    ShowAbout,
    ToggleKeypad,
    SoundOn,
    SoundOff,
};

using Request = std::variant<Cue, DisplayRefresh, WindowRequest>;

enum class ErrorKind : std::uint8_t {
    EConvertError,
    EZeroDivide,
    EInvalidOp,
    EOverflow,
    Exception
};

struct EngineError {
    ErrorKind Kind = ErrorKind::Exception;
    std::string Message;  // without the period the error box adds

    friend bool operator==(const EngineError&, const EngineError&) = default;
};

// The requests of one command in the order they arose, then the error that ended it, if any.
// No command makes more than four requests, so they live inline: running a command allocates
// nothing unless it fails.
class CommandOutcome {
public:
    static constexpr std::size_t Capacity = 4;

    void Add(Request request) { requests_[count_++] = request; }
    void Fail(EngineError error) { Error = std::move(error); }

    const Request* begin() const { return requests_.data(); }
    const Request* end() const { return requests_.data() + count_; }
    std::size_t size() const { return count_; }
    const Request& operator[](std::size_t i) const { return requests_[i]; }

    std::optional<EngineError> Error;

private:
    std::array<Request, Capacity> requests_{};
    std::size_t count_ = 0;
};

}  // namespace kestrix::core
