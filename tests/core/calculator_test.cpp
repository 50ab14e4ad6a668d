// SPDX-License-Identifier: MIT
#include "core/calculator.h"

#include "core/memory_clipboard.h"
#include "core/number_text.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kestrix::core {
namespace {

// Runs keys written as in a recipe: digits, ".", operators, "=", and a few word keys.
class CalculatorTest : public ::testing::Test {
protected:
    // Turns one word of a recipe into a calculator command and returns what that command produced.
    // Keys splits a recipe at whitespace and sends each word through here, and the tests then
    // check the returned error and the state left behind. A number is therefore written digit by
    // digit: "1 2" enters twelve, while "12" is an unknown key.
    CommandOutcome Press(std::string_view key) {
        static const struct {
            std::string_view Key;
            KeypadCommand Command;
        } words[] = {
            {".", KeypadCommand::Point},           {"+", KeypadCommand::Add},
            {"-", KeypadCommand::Subtract},        {"*", KeypadCommand::Multiply},
            {"/", KeypadCommand::Divide},          {"^", KeypadCommand::RaiseToPower},
            {"=", KeypadCommand::Equals},          {"C", KeypadCommand::AllClear},
            {"sqr", KeypadCommand::SquareRoot},    {"paste", KeypadCommand::Paste},
            {"store", KeypadCommand::MemoryStore},
        };
        // The length is tested first, so key[0] is never read from an empty key. Subtracting '0'
        // gives the digit's value: '7' is 55 and '0' is 48, which makes 7.
        if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
            return calculator.Run(KeypadCommand::Digit, static_cast<std::uint8_t>(key[0] - '0'));
        }
        for (const auto& word : words) {
            if (word.Key == key) {
                return calculator.Run(word.Command);
            }
        }
        // ADD_FAILURE marks the test as failed but lets it go on, and unlike FAIL it can be used
        // in a function that returns a value.
        ADD_FAILURE() << "no key " << key;
        return {};
    }

    // Presses every key and returns the error of the last one, if any.
    std::optional<EngineError> Keys(const std::string& keys) {
        std::istringstream stream(keys);
        CommandOutcome last;
        for (std::string key; stream >> key;) {
            last = Press(key);
        }
        // Errors of earlier keys are dropped, so a recipe must end with the key whose failure is
        // to be checked.
        return last.Error;
    }

    const CalculatorState& State() const { return calculator.State(); }

    // Must stay declared before the calculator: members are constructed in this order, and the
    // calculator receives the clipboard in its constructor.
    MemoryClipboard clipboard;
    Calculator calculator{clipboard};
};

TEST_F(CalculatorTest, StartResetsEverythingButSoundAndAsksForTheStartCue) {
    // The second "+" completes 12 + 3, so 15 is stored. The memory then differs from its starting
    // "0" and the reset can be seen.
    Keys("1 2 + 3 + store");
    ASSERT_EQ(State().MemoryText, "15");
    const CommandOutcome outcome = calculator.Start();
    ASSERT_EQ(outcome.size(), 2U);
    EXPECT_EQ(outcome[0], Request(DisplayRefresh::Deferred));
    EXPECT_EQ(outcome[1], Request(Cue::RSTART));
    EXPECT_FALSE(outcome.Error);

    const CalculatorState fresh;
    EXPECT_EQ(State().DisplayText, fresh.DisplayText);
    EXPECT_EQ(State().MemoryText, "0");
    EXPECT_EQ(State().PendingOp, 'N');
    EXPECT_EQ(State().OpCount, 0);
    EXPECT_TRUE(State().OperandSlot);
    EXPECT_FALSE(State().FreshEntry);
    EXPECT_EQ(State().ResultValue, 0.0);
}

// The first recipe adds up to 9 and 200 further presses of "+ 1" make 209. OpCount must stay
// between -60 and -2 all along, which a count falling by one at each press would not.
TEST_F(CalculatorTest, ChainKeepsItsRunningResultPastAnyNumberOfPresses) {
    Keys("2 + 3 + 4");
    for (int press = 0; press < 200; ++press) {
        Keys("+ 1");
        ASSERT_GE(State().OpCount, -60);
        ASSERT_LE(State().OpCount, -2);
    }
    EXPECT_FALSE(Keys("="));
    EXPECT_EQ(State().DisplayText, "209");
    EXPECT_EQ(State().OpCount, -2);
}

TEST_F(CalculatorTest, LocaleSeparatorIsTypedAndReadAndWritten) {
    calculator.SetDecimalSeparator(',');
    EXPECT_FALSE(Keys("1 . 5 + 1 ="));
    EXPECT_EQ(State().DisplayText, "2,5");
    EXPECT_FALSE(Keys("C . 2 5 sqr"));
    EXPECT_EQ(State().DisplayText, "0,5");

    // With a comma as separator the point is no longer accepted. The error belongs to "+", the
    // last key, which has to read the pasted text as a number.
    clipboard.Hold("1.5");
    const auto error = Keys("paste +");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message, "'1.5' is not a valid floating point value");
}

// A pasted text is quoted whole in the message and never read as a format.
TEST_F(CalculatorTest, ConversionMessageQuotesHugeAndFormatLikeTextsWhole) {
    const std::string text = "%s%n%d%%" + std::string(2'000'000, 'q') + "%x";
    clipboard.Hold(text);
    const auto error = Keys("paste sqr");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Kind, ErrorKind::EConvertError);
    EXPECT_EQ(error->Message, "'" + text + "' is not a valid floating point value");
    EXPECT_EQ(State().DisplayText, text);

    // The refused text stays on display, but all clear must make the calculator usable again.
    EXPECT_FALSE(Keys("C 1 + 1 ="));
    EXPECT_EQ(State().DisplayText, "2");
}

// Whatever the results, the display only ever shows numbers the calculator can read back.
TEST_F(CalculatorTest, ResultsNeverShowInfinityOrNotANumber) {
    // These aim past the number range from several sides: 10^308 * 10 exceeds the largest double,
    // about 1.8e308, 0.000001^999999 is far too small for one, and 0 / 0 has no value.
    const char* const recipes[] = {
        "9 9 9 9 9 9 9 9 ^ 9 9 9 9 9 9 9 9 =",
        "1 0 ^ 3 0 8 * 1 0 =",
        "1 0 ^ 3 0 8 + 2 = = = * 1 0 =",
        ". 0 0 0 0 0 1 ^ 9 9 9 9 9 9 =",
        "0 / 0 =",
        "0 ^ 9 9 9 9 9 9 9 9 9 9 9 9 =",
    };
    for (const char* recipe : recipes) {
        calculator.Start();
        Keys(recipe);
        // Keys pressed after a failure must not bring a bad value to the display either. Their
        // errors are ignored; only the shown text counts.
        for (const char* more : {"=", "+", "sqr", "="}) {
            Keys(more);
            EXPECT_TRUE(TextToNumber(State().DisplayText).has_value())
                << recipe << " then " << more << " shows " << State().DisplayText;
        }
    }
}

}  // namespace
}  // namespace kestrix::core
