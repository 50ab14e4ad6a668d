// SPDX-License-Identifier: MIT
#include "core/calculator.h"

#include <climits>
#include <string>

#include "core/engine_failure.h"
#include "core/float_ops.h"
#include "core/number_format.h"
#include "core/number_text.h"

namespace kestrix::core {

namespace {

// Typing stops extending the entry at this length; results and pasted text may be longer.
constexpr std::size_t MaxTypedLength = 25;

// EntryGate switches to chain mode by setting this count; each chained operator press raises
// it until it reaches the last chain value, where it stays, so a chain of any length keeps
// its running result.
constexpr std::int32_t ChainStart = -60;
// -1 has to stay outside this range: Equals sets RoutedCount and relies on OperatorStep then
// taking the operand branches instead of the chain branch.
constexpr std::int32_t ChainLast = -2;
// Equals sets this before routing through OperatorStep, which raises it to 0.
constexpr std::int32_t RoutedCount = -1;
// The count after a second operator press that showed an intermediate result.
constexpr std::int32_t PairCompleted = 2;

// Makes a register read "0". Filling it, rather than assigning the literal, keeps GCC 12 at -O3
// from a false -Wrestrict report about copying the literal (a known fault of that compiler).
void SetZero(std::string& text) {
    text.assign(1, '0');
}

bool InChainRange(std::int32_t count) {
    return count <= ChainLast;
}

// Callers pass only the five operator commands. The default branch stands for RaiseToPower, so a
// further command sent here would silently become '^'.
char OperatorOf(KeypadCommand command) {
    switch (command) {
        case KeypadCommand::Add:
            return '+';
        case KeypadCommand::Subtract:
            return '-';
        case KeypadCommand::Multiply:
            return '*';
        case KeypadCommand::Divide:
            return '/';
        default:
            return '^';
    }
}

}  // namespace

// The same separator serves AppendPoint, EntryValue and the formatting of results, so text written
// to the display is read back by the same convention. The registers get their starting values in
// Start, not here.
Calculator::Calculator(TextClipboard& clipboard, char decimalSeparator)
    : clipboard_(clipboard), separator_(decimalSeparator) {}

// Memory is zeroed separately because ResetAll leaves MemoryText alone, which is also why an
// all-clear keeps the stored number.
CommandOutcome Calculator::Start() {
    SetZero(state_.MemoryText);
    CommandOutcome outcome = Clear1Click();
    outcome.Add(Cue::RSTART);
    return outcome;
}

// Unlike the AllClear command, this adds no cue, so Start can follow it with its own.
CommandOutcome Calculator::Clear1Click() {
    CommandOutcome outcome;
    ResetAll(outcome);
    return outcome;
}

// The outcome is declared outside the try block, so cues and refreshes added before a failure are
// still returned along with the error. State already changed by the command is not rolled back,
// and exceptions of other types pass through to the caller.
CommandOutcome Calculator::Run(KeypadInput input) {
    CommandOutcome outcome;
    try {
        Execute(input, outcome);
    } catch (EngineFailure& failure) {
        outcome.Fail(std::move(failure.Error));
    }
    return outcome;
}

void Calculator::Execute(KeypadInput input, CommandOutcome& outcome) {
    switch (input.Command) {
        case KeypadCommand::Digit:
            AppendDigit(input.Digit, outcome);
            return;
        case KeypadCommand::Point:
            AppendPoint(outcome);
            return;
        case KeypadCommand::Backspace:
            Backspace(outcome);
            return;
        case KeypadCommand::ClearEntry:
            ClearEntry(outcome);
            return;
        case KeypadCommand::AllClear:
            ResetAll(outcome);
            outcome.Add(Cue::RPOP);
            return;
        case KeypadCommand::Add:
        case KeypadCommand::Subtract:
        case KeypadCommand::Multiply:
        case KeypadCommand::Divide:
        case KeypadCommand::RaiseToPower:
            OperatorKey(OperatorOf(input.Command), outcome);
            return;
        case KeypadCommand::Equals:
            Equals(outcome);
            return;
        case KeypadCommand::Negate:
        case KeypadCommand::Percent:
        case KeypadCommand::Inverse:
        case KeypadCommand::SquareRoot:
            UnaryFunction(input.Command, outcome);
            return;
        case KeypadCommand::MemoryStore:
            // Memory holds the display's text, not a number, so a recall brings back the same
            // characters without any conversion.
            state_.MemoryText = state_.DisplayText;
            outcome.Add(WindowRequest::MemoryIndicatorOn);
            outcome.Add(Cue::RPOP);
            state_.FreshEntry = true;
            return;
        case KeypadCommand::MemoryRecall:
            state_.DisplayText = state_.MemoryText;
            outcome.Add(DisplayRefresh::Immediate);
            outcome.Add(Cue::RPOP);
            return;
        case KeypadCommand::MemoryClear:
            outcome.Add(WindowRequest::MemoryIndicatorOff);
            SetZero(state_.MemoryText);
            outcome.Add(Cue::RPOP);
            return;
        case KeypadCommand::CopyButton:
            // Copy and Paste throw on failure, so the button's cue is added only when the
            // clipboard could be opened. The plain Copy and Paste commands do the same work
            // without a cue.
            Copy();
            outcome.Add(Cue::RTICK);
            return;
        case KeypadCommand::PasteButton:
            Paste(outcome);
            outcome.Add(Cue::RTICK);
            return;
        case KeypadCommand::Copy:
            Copy();
            return;
        case KeypadCommand::Paste:
            Paste(outcome);
            return;
        case KeypadCommand::ShowHelp:
            outcome.Add(WindowRequest::ShowHelp);
            outcome.Add(Cue::REXIT);
            return;
        case KeypadCommand::ShowAbout:
            outcome.Add(WindowRequest::ShowAbout);
            outcome.Add(Cue::RSTART);
            return;
        case KeypadCommand::ToggleKeypad:
            outcome.Add(WindowRequest::ToggleKeypad);
            return;
        case KeypadCommand::EnableSound:
            outcome.Add(WindowRequest::SoundOn);
            return;
        case KeypadCommand::DisableSound:
            outcome.Add(WindowRequest::SoundOff);
            return;
    }
}

// Prepares the display for one more typed character and returns whether it may be appended. It
// changes state as it answers, so call it once per character and only when about to append.
bool Calculator::EntryGate() {
    // This test must come before the FreshEntry one, since the second operator press sets both.
    // After 2 + 3 + the count is 2, and the next digit moves it to -60, so that later operators
    // fold into the running 5.
    if (state_.OpCount == PairCompleted) {
        state_.OpCount = ChainStart;
        state_.DisplayText.clear();
        state_.FreshEntry = false;
        return true;
    }
    if (state_.DisplayText == "0" || state_.FreshEntry) {
        state_.DisplayText.clear();
        state_.FreshEntry = false;
        return true;
    }
    // A 24-character entry still accepts one more and reaches 25; from then on typed characters
    // are refused. An entry emptied by Backspace passes here too.
    return state_.DisplayText.size() < MaxTypedLength;
}

// A refused digit makes no sound, though a refresh is still requested. The remainder keeps the
// character within '0' to '9' for any byte value.
void Calculator::AppendDigit(std::uint8_t digit, CommandOutcome& outcome) {
    if (EntryGate()) {
        outcome.Add(Cue::RCLICK);
        state_.DisplayText += static_cast<char>('0' + digit % 10);
    }
    outcome.Add(DisplayRefresh::Immediate);
}

// A repeated point sounds but changes nothing. On a display reading "0" the gate clears the text
// first, so the entry begins with the separator alone. PointEntered is set only once the separator
// has really been added.
void Calculator::AppendPoint(CommandOutcome& outcome) {
    outcome.Add(Cue::RPOP);
    if (state_.PointEntered) {
        return;
    }
    if (EntryGate()) {
        state_.DisplayText += separator_;
        state_.PointEntered = true;
    }
    outcome.Add(DisplayRefresh::Immediate);
}

void Calculator::Backspace(CommandOutcome& outcome) {
    outcome.Add(Cue::RPOP);
    // Calling pop_back on an empty string is undefined, and repeated presses can empty the display
    // because no "0" is put back.
    if (!state_.DisplayText.empty()) {
        state_.DisplayText.pop_back();
    }
    outcome.Add(DisplayRefresh::Deferred);
}

// Drops only the entry: the operands, pending operator and count stay. After 2 + 9, clearing and
// typing 3 before equals still gives 5.
void Calculator::ClearEntry(CommandOutcome& outcome) {
    outcome.Add(Cue::RPOP);
    SetZero(state_.DisplayText);
    state_.OperandSlot = false;
    state_.PointEntered = false;
    outcome.Add(DisplayRefresh::Deferred);
}

void Calculator::ResetAll(CommandOutcome& outcome) {
    state_.ChainMode = false;
    state_.OpCount = 0;
    state_.FreshEntry = false;
    // 'N' is none of the characters OperatorOf returns; it marks that no operator has been picked
    // since the reset.
    state_.PendingOp = 'N';
    state_.OperandSlot = true;
    state_.OperandA = 0.0;
    state_.OperandB = 0.0;
    state_.ResultValue = 0.0;
    SetZero(state_.DisplayText);
    state_.PointEntered = false;
    outcome.Add(DisplayRefresh::Deferred);
}

long double Calculator::EntryValue() const {
    const auto value = TextToNumber(state_.DisplayText, separator_);
    if (!value) {
        // FailConversion must not return, because the optional dereferenced below would be empty.
        FailConversion(state_.DisplayText);
    }
    return *value;
}

double Calculator::EntryAsDouble() const {
    return StoreAsDouble(EntryValue());
}

// PendingOp must already be set. Marking the entry fresh makes the next typed digit replace the
// result instead of extending it.
void Calculator::StoreResult(double x, double y) {
    state_.ResultValue = StoreAsDouble(ApplyOperator(state_.PendingOp, x, y));
    state_.FreshEntry = true;
}

void Calculator::ShowResult(CommandOutcome& outcome) {
    // The view points into a temporary that lives until the end of this statement, so its
    // characters are copied here and the view is not kept.
    state_.DisplayText.assign(FormatNumber(state_.ResultValue, separator_).View());
    EndEntry(outcome);
}

void Calculator::EndEntry(CommandOutcome& outcome) {
    state_.PointEntered = false;
    outcome.Add(DisplayRefresh::Immediate);
}

void Calculator::OperatorKey(char op, CommandOutcome& outcome) {
    outcome.Add(Cue::RTICK);
    state_.PendingOp = op;
    OperatorStep(outcome);
}

// Advances the calculation by one operator press, or by an equals routed here. Outside a chain,
// OperandSlot alternates between storing the first operand and completing the pair: 2 + stores 2
// and shows 0, then 3 + stores 3 and shows 5. In a chain, each press combines the entry with
// ResultValue, so a following 4 + shows 9.
void Calculator::OperatorStep(CommandOutcome& outcome) {
    if (InChainRange(state_.OpCount)) {
        state_.ChainMode = true;
        state_.OperandB = EntryAsDouble();
        if (IsOperator(state_.PendingOp)) {
            StoreResult(state_.ResultValue, state_.OperandB);
        }
        ShowResult(outcome);
        if (state_.OpCount < ChainLast) {
            ++state_.OpCount;
        }
        return;
    }

    // Reached by equals before an operator has been picked: the entry stays on display and is
    // merely closed, so a new point may be typed.
    if (!IsOperator(state_.PendingOp)) {
        EndEntry(outcome);
    } else if (state_.OperandSlot) {
        state_.OperandSlot = false;
        state_.OperandA = EntryAsDouble();
        SetZero(state_.DisplayText);
        EndEntry(outcome);
    } else {
        state_.OperandSlot = true;
        state_.OperandB = EntryAsDouble();
        SetZero(state_.DisplayText);
        StoreResult(state_.OperandA, state_.OperandB);
        ShowResult(outcome);
    }
    // Only an impossible run of two thousand million operator presses could reach the top.
    if (state_.OpCount < INT32_MAX) {
        // From 0 the count becomes 1 after the first operand and 2 after the pair, which EntryGate
        // looks for. A routed equals goes from -1 to 0, ready for a new pair.
        ++state_.OpCount;
    }
}

// Chooses by state between finishing a chain, repeating the last operation, working on a newly
// typed entry and completing an ordinary pair. The order of the tests matters, as several of these
// states overlap.
void Calculator::Equals(CommandOutcome& outcome) {
    const bool hasOperator = IsOperator(state_.PendingOp);
    // Set once an operator has been pressed within a chain. In 2 + 3 + 4 + 5 = the running 9 takes
    // in 5 and shows 14.
    if (state_.ChainMode) {
        state_.ChainMode = false;
        CompleteChain(outcome);
        return;
    }
    // Equals pressed again on a shown result reuses the second operand: 2 + 3 = shows 5, and
    // further presses show 8 and 11.
    if (state_.FreshEntry && state_.OperandSlot && hasOperator) {
        StoreResult(state_.ResultValue, state_.OperandB);
        ShowResult(outcome);
        outcome.Add(Cue::REXIT);
        state_.OpCount = 0;
        return;
    }
    // An entry typed after a shown result, with no operator press since: routing would store
    // it as a first operand and show 0. Finish the calculation on it instead.
    if (state_.OperandSlot && hasOperator) {
        // In 2 + 3 + 4 = typing 4 started the chain but no operator followed, so ChainMode is
        // still false and only the count reveals it. The running 5 takes in 4 and shows 9.
        if (InChainRange(state_.OpCount)) {
            CompleteChain(outcome);
        } else {
            // After 2 + 3 = typing 7 and pressing equals gives 7 + 3, which is 10.
            RepeatOnEntry(outcome);
        }
        return;
    }
    // The ordinary case, such as 2 + 3 = with the first operand stored: OperatorStep takes 3 as
    // the second operand and shows 5.
    state_.OpCount = RoutedCount;
    outcome.Add(Cue::RTICK);
    OperatorStep(outcome);
}

// Folds the entry into the running result; the chain goes on with the same count.
void Calculator::CompleteChain(CommandOutcome& outcome) {
    state_.OperandB = EntryAsDouble();
    if (IsOperator(state_.PendingOp)) {
        StoreResult(state_.ResultValue, state_.OperandB);
    }
    // StoreResult has already set this when it ran; the line matters when there was no operator to
    // apply.
    state_.FreshEntry = true;
    ShowResult(outcome);
    outcome.Add(Cue::RAIR);
}

// Repeats the last operation on a new entry, leaving both operands as they are, and starts a
// new pair.
void Calculator::RepeatOnEntry(CommandOutcome& outcome) {
    StoreResult(EntryAsDouble(), state_.OperandB);
    ShowResult(outcome);
    outcome.Add(Cue::REXIT);
    state_.OpCount = 0;
}

// Works on the displayed entry alone, leaving operands, pending operator and count as they are, so
// the new text can serve as the next operand. The value stays a long double up to formatting,
// without the StoreAsDouble step that stored results go through.
void Calculator::UnaryFunction(KeypadCommand command, CommandOutcome& outcome) {
    outcome.Add(command == KeypadCommand::Negate ? Cue::RPOP : Cue::RSTRUM);
    const long double x = EntryValue();
    long double result = 0.0L;
    switch (command) {
        case KeypadCommand::Negate:
            result = -x;
            break;
        case KeypadCommand::Percent:
            result = x / 100.0L;
            break;
        case KeypadCommand::Inverse:
            result = InverseOf(x);
            break;
        default:
            result = SquareRootOf(x);
            break;
    }
    state_.DisplayText.assign(FormatNumber(result, separator_).View());
    outcome.Add(DisplayRefresh::Immediate);
}

void Calculator::Copy() {
    if (!clipboard_.SetText(state_.DisplayText)) {
        throw EngineFailure{{ErrorKind::Exception, "Cannot open clipboard"}};
    }
}

void Calculator::Paste(CommandOutcome& outcome) {
    ClipboardText got = clipboard_.GetText();
    switch (got.Result) {
        case ClipboardText::Status::CannotOpen:
            throw EngineFailure{{ErrorKind::Exception, "Cannot open clipboard"}};
        case ClipboardText::Status::Text:
            // The text is taken as it comes, with no check here that it is a number. Text that
            // does not convert fails later, when EntryValue reads it for an operator, equals or a
            // unary function.
            state_.DisplayText = std::move(got.Text);
            break;
        case ClipboardText::Status::NoText:
            break;
    }
    outcome.Add(DisplayRefresh::Immediate);
}

}  // namespace kestrix::core
