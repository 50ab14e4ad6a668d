// SPDX-License-Identifier: MIT
#include <string>

#include <gtest/gtest.h>
#include <QAccessible>
#include <QRegularExpression>
#include <QTest>

#include "tests/ui/window/window_fixture.h"

namespace kestrix::ui {
namespace {

// The window as a screen reader meets it. What the display announces is checked end to end,
// through the desktop's accessibility bus, since the toolkit sends nothing without one.
class Accessibility : public ::testing::Test, public fixture::WindowFixture {
protected:
    // Qt creates the interface on the first query and hands back the same cached one afterwards,
    // so callers neither delete it nor need to keep it.
    QAccessibleInterface* Window() { return QAccessible::queryAccessibleInterface(&form); }
    // The display is the second control in reading order, after "Roll keypad", so this index has
    // to move with the expected list of names below.
    QAccessibleInterface* Display() { return Window()->child(1); }
};

TEST_F(Accessibility, ControlsAreReadRowByRowUnderNamesInWords) {
    QAccessibleInterface* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Kestrix"));
    QStringList names;
    // Names are gathered in child order, so the single comparison with the expected list checks
    // wording, order and number of controls together.
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(window->indexOfChild(child), i) << "a child's place is where it is read";
        EXPECT_EQ(child->parent(), window);
        names << child->text(QAccessible::Name);
    }
    const QStringList expected{
        "Roll keypad",  "Display", "Copy",        "Paste",         "Memory store", "Memory recall",
        "Memory clear", "Seven",   "Eight",       "Nine",          "Backspace",    "Divide",
        "Square root",  "Four",    "Five",        "Six",           "Clear entry",  "Multiply",
        "Percent",      "One",     "Two",         "Three",         "Clear all",    "Subtract",
        "Reciprocal",   "Zero",    "Change sign", "Decimal point", "Equals",       "Add",
        "Power"};
    EXPECT_EQ(names, expected);
    // One capitalised word, then lower-case words with single spaces between them: "Decimal point"
    // matches, while "7", "MC" or "Change Sign" would not.
    const QRegularExpression words(QStringLiteral("^[A-Z][a-z]*( [a-z]+)*$"));
    for (const QString& name : names) {
        EXPECT_TRUE(words.match(name).hasMatch()) << name.toStdString();
    }
}

TEST_F(Accessibility, TheKeysArePushButtonsThatTakeNoFocus) {
    QAccessibleInterface* window = Window();
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        // Child 1 is the display, which has the role of editable text and a test of its own.
        if (i == 1) {
            continue;
        }
        SCOPED_TRACE(child->text(QAccessible::Name).toStdString());
        EXPECT_EQ(child->role(), QAccessible::Button);
        EXPECT_FALSE(child->state().focusable);
    }
}

// Finds a control by its exact accessible name, first match first. ADD_FAILURE is used because the
// fatal assertions can only return from a void function; a missing name is recorded, an empty
// description comes back and the caller goes on to its next check.
QString DescriptionOf(QAccessibleInterface* window, const QString& name) {
    for (int i = 0; i < window->childCount(); ++i) {
        if (window->child(i)->text(QAccessible::Name) == name) {
            return window->child(i)->text(QAccessible::Description);
        }
    }
    ADD_FAILURE() << "no control named " << name.toStdString();
    return {};
}

TEST_F(Accessibility, EachKeyIsDescribedByTheKeysThatTypeIt) {
    struct Case {
        const char* Name;
        const char* Description;
    };
    // A single key is introduced by "Key", several by "Keys" with "or" before the last. In "Keys
    // ., > or Keypad decimal" the first comma only separates the point from ">". The store key
    // puts the state of the memory first, which is empty in a new window.
    const Case cases[] = {
        {"Seven", "Key 7"},
        {"Zero", "Key 0"},
        {"Equals", "Keys = or Enter"},
        {"Decimal point", "Keys ., > or Keypad decimal"},
        {"Copy", "Keys X, Ctrl+C, Ctrl+Shift+C or Ctrl+Insert"},
        {"Paste", "Keys V, Ctrl+V, Ctrl+Shift+V or Shift+Insert"},
        {"Subtract", "Keys - or _"},
        {"Percent", "Keys % or P"},
        {"Square root", "Key Q"},
        {"Clear all", "Key C"},
        {"Roll keypad", "Key Esc"},
        {"Memory store", "The memory is empty. Key S"},
        {"Memory clear", "Key L"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DescriptionOf(Window(), c.Name), c.Description);
    }
    QAccessibleInterface* window = Window();
    // The table above covers only some of the controls, so this pass makes sure that the remaining
    // keys have a description too.
    for (int i = 0; i < window->childCount(); ++i) {
        const QString name = window->child(i)->text(QAccessible::Name);
        if (name != QStringLiteral("Display")) {
            EXPECT_FALSE(window->child(i)->text(QAccessible::Description).isEmpty())
                << name.toStdString() << " names no key";
        }
    }
}

TEST_F(Accessibility, TheStoreKeySaysWhetherTheMemoryHoldsAValue) {
    // Looks the description up again on each call, so every check reads the state left by the keys
    // typed just before it.
    const auto store = [this] { return DescriptionOf(Window(), QStringLiteral("Memory store")); };
    QTest::keyClicks(&form, QStringLiteral("5s"));
    EXPECT_EQ(store(), QStringLiteral("The memory holds a value. Key S"));
    QTest::keyClicks(&form, QStringLiteral("c"));
    EXPECT_EQ(store(), QStringLiteral("The memory holds a value. Key S")) << "clear all keeps it";
    QTest::keyClicks(&form, QStringLiteral("l"));
    EXPECT_EQ(store(), QStringLiteral("The memory is empty. Key S"));
}

TEST_F(Accessibility, TheDisplayGivesItsText) {
    QAccessibleInterface* display = Display();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->role(), QAccessible::EditableText);
    EXPECT_TRUE(display->state().readOnly);
    EXPECT_FALSE(display->state().focusable);
    QAccessibleTextInterface* text = display->textInterface();
    ASSERT_NE(text, nullptr);
    // An end of -1 stands for the end of the text, so this reads the whole of it.
    EXPECT_EQ(text->text(0, -1), QStringLiteral("0"));

    QTest::keyClicks(&form, QStringLiteral("12+3="));
    // The interface obtained before typing is used again on purpose: it has to follow the display,
    // not keep the text it started with.
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("15"));
    EXPECT_EQ(display->text(QAccessible::Value), QStringLiteral("15"));
    // Ranges are half-open and count from zero: in "15", 1 to 2 is just the "5", and an end of 99
    // is cut back to the length, 2.
    EXPECT_EQ(text->text(1, 2), QStringLiteral("5"));
    EXPECT_EQ(text->text(1, 99), QStringLiteral("5")) << "a range past the end stops at it";
}

TEST_F(Accessibility, TheDisplayIsUpToDateWhenTheErrorBoxComesUp) {
    // The division is left pending here, so that the failure comes only with the "=" typed once
    // the handler is connected.
    QTest::keyClicks(&form, QStringLiteral("7/0"));
    QString readAtTheBox;
    QString shownAtTheBox;
    // Both texts are taken while the signal is being emitted. Comparing them after the key press
    // has returned would also pass if the accessible text caught up late.
    QObject::connect(&form, &TForm1::ErrorReported, &form, [&] {
        readAtTheBox = Display()->textInterface()->text(0, -1);
        shownAtTheBox = QString::fromStdString(fixture::FormAccess::State(form).DisplayText);
    });
    QTest::keyClick(&form, '=');
    // Shows that the handler ran; without it, two strings left empty would compare equal below.
    ASSERT_FALSE(shownAtTheBox.isEmpty()) << "dividing by zero fails";
    EXPECT_EQ(readAtTheBox, shownAtTheBox);
}

}  // namespace
}  // namespace kestrix::ui
