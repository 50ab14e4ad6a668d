// SPDX-License-Identifier: MIT
#pragma once

#include "core/calculator_state.h"
#include "core/command_outcome.h"
#include "core/keypad_command.h"
#include "core/text_clipboard.h"

namespace kestrix::core {

// The calculator engine: owns the state, runs one command at a time and says what the windows
// should do about it. It never touches a window; the clipboard is its only way out.
class Calculator {
public:
    explicit Calculator(TextClipboard& clipboard, char decimalSeparator = '.');

    // Start-up: MemoryText "0", all-clear, cue RSTART.
    CommandOutcome Start();
    CommandOutcome Run(KeypadInput input);
    CommandOutcome Run(KeypadCommand command, std::uint8_t digit = 0) {
        return Run(KeypadInput{command, digit});
    }
    // All-clear as the window calls it: resets everything but the memory, refresh Deferred.
    CommandOutcome Clear1Click();

    const CalculatorState& State() const { return state_; }

    char DecimalSeparator() const { return separator_; }
    void SetDecimalSeparator(char separator) { separator_ = separator; }

private:
    // The steps of the commands. They add their requests to the outcome as they go and throw
    // EngineFailure when a step fails, leaving what they changed so far.
    bool EntryGate();
    void AppendDigit(std::uint8_t digit, CommandOutcome& outcome);
    void AppendPoint(CommandOutcome& outcome);
    void Backspace(CommandOutcome& outcome);
    void ClearEntry(CommandOutcome& outcome);
    void ResetAll(CommandOutcome& outcome);
    void OperatorKey(char op, CommandOutcome& outcome);
    void OperatorStep(CommandOutcome& outcome);
    void Equals(CommandOutcome& outcome);
    void CompleteChain(CommandOutcome& outcome);
    void RepeatOnEntry(CommandOutcome& outcome);
    void UnaryFunction(KeypadCommand command, CommandOutcome& outcome);
    void Copy();
    void Paste(CommandOutcome& outcome);
    void Execute(KeypadInput input, CommandOutcome& outcome);

    long double EntryValue() const;
    double EntryAsDouble() const;
    // PendingOp on the two operands, stored as a double: the result, shown as a fresh entry.
    void StoreResult(double x, double y);
    // The result goes to the display, shown at once, and a point may be typed again.
    void ShowResult(CommandOutcome& outcome);
    // The entry is done: a point may be typed again, and the display shows it at once.
    void EndEntry(CommandOutcome& outcome);

    CalculatorState state_;
    TextClipboard& clipboard_;
    char separator_;
};

}  // namespace kestrix::core
