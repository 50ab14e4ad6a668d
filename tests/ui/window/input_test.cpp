// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <tuple>

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/window/window_fixture.h"
#include "ui/main_window_layout.h"

namespace kestrix::ui {
namespace {

using fixture::EventLog;

class InputTest : public ::testing::Test, public fixture::WindowFixture {
protected:
    // Types each character as a key press of its own.
    void Type(const std::string& keys) {
        for (const char c : keys) {
            QTest::keyClicks(&form, QString(QChar(c)));
        }
    }
};

struct TypedCase {
    const char* Keys;
    const char* Display;
    EventLog Cues;
};

TEST_F(InputTest, TypedKeysRunTheirCommandsWithTheirCuesInOrder) {
    const TypedCase cases[] = {
        {"555", "555", {"RCLICK", "RCLICK", "RCLICK"}},
        {"2+3=", "5", {"RCLICK", "RTICK", "RCLICK", "RTICK"}},
        {"50p", "0.5", {"RCLICK", "RCLICK", "RSTRUM"}},
        {"50P", "0.5", {"RCLICK", "RCLICK", "RSTRUM"}},
        {"8_2=", "6", {"RCLICK", "RTICK", "RCLICK", "RTICK"}},
        {"1>5", "1.5", {"RCLICK", "RPOP", "RCLICK"}},
        {"12B", "1", {"RCLICK", "RCLICK", "RPOP"}},
        {"9n", "-9", {"RCLICK", "RPOP"}},
        {"4q", "2", {"RCLICK", "RSTRUM"}},
        {"ak#", "0", {}},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.Keys);
        form.Clear1Click();
        log.clear();
        Type(c.Keys);
        EXPECT_EQ(Display(), c.Display);
        EXPECT_EQ(log, c.Cues);
    }
}

TEST_F(InputTest, EnterIsEqualsAndF1AsksForHelp) {
    Type("7*6");
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(Display(), "42");
    log.clear();
    QTest::keyClick(&form, Qt::Key_F1);
    EXPECT_EQ(log, (EventLog{"help", "REXIT"}));
}

// Typing a button's underlined letter does what clicking the button does, in every way the
// letter can be typed.
TEST_F(InputTest, AcceleratorsDoWhatTheirButtonsDo) {
    const std::pair<char, int> accelerators[] = {
        {'x', 4},  {'v', 27}, {'s', 28}, {'r', 29}, {'l', 30}, {'b', 19}, {'c', 17},
        {'e', 18}, {'n', 11}, {'q', 22}, {'y', 23}, {'i', 25}, {'p', 24},
    };
    struct Outcome {
        std::string Display;
        std::string Memory;
        std::optional<std::string> Clipboard;
        EventLog Log;
    };
    // From the same state each time: "16" shown, "2" in memory, "4" on the clipboard.
    const auto after = [this](const std::function<void()>& act) {
        form.Clear1Click();
        Type("2s16");
        clipboard.Hold("4");
        log.clear();
        act();
        return Outcome{Display(), fixture::FormAccess::State(form).MemoryText, clipboard.Content(),
                       log};
    };
    for (const auto& [letter, number] : accelerators) {
        SCOPED_TRACE(letter);
        const Outcome clicked =
            after([&] { QTest::mouseClick(form.SpeedButton(number), Qt::LeftButton); });
        const auto key = static_cast<Qt::Key>(Qt::Key_A + (letter - 'a'));
        const QString lower{QChar(letter)};
        const std::pair<QString, Qt::KeyboardModifier> typings[] = {
            {lower, Qt::NoModifier},
            {lower.toUpper(), Qt::ShiftModifier},
            {lower, Qt::AltModifier}};
        for (const auto& [text, modifier] : typings) {
            const Outcome typed =
                after([&] { QTest::sendKeyEvent(QTest::Click, &form, key, text, modifier); });
            EXPECT_EQ(typed.Display, clicked.Display) << text.toStdString() << " " << modifier;
            EXPECT_EQ(typed.Memory, clicked.Memory);
            EXPECT_EQ(typed.Clipboard, clicked.Clipboard);
            EXPECT_EQ(typed.Log, clicked.Log);
        }
    }
}

// The desktop's copy and paste keys do exactly what X and V do, in either letter case; typed
// with Control, the letters themselves mean nothing to the character map.
TEST_F(InputTest, TheDesktopsCopyAndPasteKeysDoWhatXAndVDo) {
    struct Case {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        // What the keyboard types with them: a control character for a letter.
        const char* Text;
        char Letter;
    };
    const Case cases[] = {
        {Qt::Key_C, Qt::ControlModifier, "\x03", 'x'},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "\x03", 'x'},
        {Qt::Key_Insert, Qt::ControlModifier, "", 'x'},
        {Qt::Key_V, Qt::ControlModifier, "\x16", 'v'},
        {Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, "\x16", 'v'},
        {Qt::Key_Insert, Qt::ShiftModifier, "", 'v'},
    };
    // Shortcuts answer in the active window only.
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const auto after = [this](const std::function<void()>& act) {
        form.Clear1Click();
        Type("16");
        clipboard.Hold("4");
        log.clear();
        act();
        return std::tuple{Display(), clipboard.Content(), log};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.Key | c.Modifiers).toString().toStdString());
        const auto letter = after([&] { Type(std::string(1, c.Letter)); });
        ASSERT_NE(letter, after([] {})) << "the letter does something";
        EXPECT_EQ(after([&] {
                      QTest::sendKeyEvent(QTest::Click, &form, c.Key, QString::fromLatin1(c.Text),
                                          c.Modifiers);
                  }),
                  letter);
    }
}

// Ctrl+Q closes the window as its close box does, in either letter case; the program ends
// when its main window closes.
TEST_F(InputTest, CtrlQClosesTheWindow) {
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::sendKeyEvent(QTest::Click, &form, Qt::Key_Q, QStringLiteral("\x11"), modifiers);
        EXPECT_FALSE(form.isVisible()) << modifiers;
        EXPECT_TRUE(log.empty()) << "no command runs";
    }
}

// Under a layout without Latin letters (Cyrillic here) Control with the key where a US keyboard
// has C, V or Q is Ctrl+C, Ctrl+V or Ctrl+Q; a key the layout gives a Latin letter keeps it.
TEST_F(InputTest, WithoutALatinLetterTheKeysPlaceMakesTheShortcut) {
    // X's keycodes for the keys of C, V, Q and X on a US keyboard.
    constexpr quint32 KeyC = 54;
    constexpr quint32 KeyV = 55;
    constexpr quint32 KeyQ = 24;
    constexpr quint32 KeyX = 53;
    const auto cyrillic = [](char16_t letter) { return static_cast<Qt::Key>(letter); };
    struct Case {
        const char* Name;
        Qt::Key Key;
        quint32 Keycode;
        Qt::KeyboardModifiers Modifiers;
        // Display, clipboard and whether the window closed, from "16" shown and "4" held.
        const char* Display;
        const char* Clipboard;
        bool Closed;
    };
    const Case cases[] = {
        {"Ctrl+ES copies", cyrillic(u'\u0421'), KeyC, Qt::ControlModifier, "16", "16", false},
        {"Ctrl+Shift+ES copies", cyrillic(u'\u0421'), KeyC, Qt::ControlModifier | Qt::ShiftModifier,
         "16", "16", false},
        {"Ctrl+EM pastes", cyrillic(u'\u041C'), KeyV, Qt::ControlModifier, "4", "4", false},
        {"Ctrl+Shift+EM pastes", cyrillic(u'\u041C'), KeyV, Qt::ControlModifier | Qt::ShiftModifier,
         "4", "4", false},
        {"Ctrl+SHORT I quits", cyrillic(u'\u0419'), KeyQ, Qt::ControlModifier, "16", "4", true},
        {"Ctrl+CHE is no shortcut", cyrillic(u'\u0427'), KeyX, Qt::ControlModifier, "16", "4",
         false},
        {"ES alone types nothing", cyrillic(u'\u0421'), KeyC, Qt::NoModifier, "16", "4", false},
        {"Ctrl+Alt+ES is no shortcut", cyrillic(u'\u0421'), KeyC,
         Qt::ControlModifier | Qt::AltModifier, "16", "4", false},
        {"a Latin J there (Dvorak) is Ctrl+J", Qt::Key_J, KeyC, Qt::ControlModifier, "16", "4",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        form.show();
        form.Clear1Click();
        Type("16");
        clipboard.Hold("4");
        QKeyEvent press(QEvent::KeyPress, c.Key, c.Modifiers, c.Keycode, 0, 0,
                        QString(QChar(c.Key)));
        QApplication::sendEvent(&form, &press);
        EXPECT_EQ(Display(), c.Display);
        EXPECT_EQ(clipboard.Content(), c.Clipboard);
        EXPECT_EQ(form.isVisible(), !c.Closed);
    }
}

// The numeric keypad's decimal key is the point whichever character it types and whatever the
// separator is; the same characters typed elsewhere keep their meaning.
TEST_F(InputTest, TheKeypadsDecimalKeyIsAlwaysThePoint) {
    struct Case {
        char Separator;
        Qt::Key Key;
        const char* Text;
        Qt::KeyboardModifiers Modifiers;
        const char* Display;
    };
    const Case cases[] = {
        {'.', Qt::Key_Comma, ",", Qt::KeypadModifier, "1.5"},
        {'.', Qt::Key_Period, ".", Qt::KeypadModifier, "1.5"},
        {',', Qt::Key_Period, ".", Qt::KeypadModifier, "1,5"},
        {',', Qt::Key_Comma, ",", Qt::KeypadModifier, "1,5"},
        {'.', Qt::Key_Comma, ",", Qt::NoModifier, "15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.Separator) + " " + c.Text);
        fixture::FormAccess::SetDecimalSeparator(form, c.Separator);
        form.Clear1Click();
        Type("1");
        QTest::sendKeyEvent(QTest::Click, &form, c.Key, QString::fromLatin1(c.Text), c.Modifiers);
        Type("5");
        EXPECT_EQ(Display(), c.Display);
    }
}

TEST_F(InputTest, WithAltOnlyTheAcceleratorsAnswer) {
    Type("12");
    log.clear();
    for (const char c : std::string("3+=.a")) {
        QTest::sendKeyEvent(QTest::Click, &form, Qt::Key_unknown, QString(QChar(c)),
                            Qt::AltModifier);
    }
    EXPECT_EQ(Display(), "12");
    EXPECT_TRUE(log.empty());
    QTest::sendKeyEvent(QTest::Click, &form, Qt::Key_N, QStringLiteral("n"), Qt::AltModifier);
    EXPECT_EQ(Display(), "-12");
}

TEST_F(InputTest, ClicksRunOnReleaseOverTheButtonOnly) {
    platform::TSpeedButton* seven = form.SpeedButton(7);
    QTest::mousePress(seven, Qt::LeftButton);
    EXPECT_TRUE(log.empty()) << "nothing happens on press";
    QTest::mouseRelease(seven, Qt::LeftButton);
    EXPECT_EQ(Display(), "7");
    EXPECT_EQ(log, EventLog{"RCLICK"});

    // Pressed, then released after moving off the button.
    QTest::mousePress(form.SpeedButton(8), Qt::LeftButton);
    QTest::mouseRelease(form.SpeedButton(8), Qt::LeftButton, {}, QPoint(-5, -5));
    QTest::mouseClick(form.SpeedButton(9), Qt::RightButton);
    EXPECT_EQ(Display(), "7");

    QTest::mouseClick(form.SpeedButton(16), Qt::LeftButton);
    QTest::mouseClick(form.SpeedButton(26), Qt::LeftButton);
    QTest::mouseClick(form.SpeedButton(20), Qt::LeftButton);
    EXPECT_EQ(Display(), "9");
    EXPECT_EQ(log, (EventLog{"RCLICK", "RTICK", "RCLICK", "RTICK"}));
}

TEST_F(InputTest, CopyAndPasteButtonsCueAfterwardsThroughTheClipboard) {
    Type("12.5");
    log.clear();
    QTest::mouseClick(form.SpeedButton(4), Qt::LeftButton);
    EXPECT_EQ(clipboard.Content(), "12.5");
    EXPECT_EQ(log, EventLog{"RTICK"});
    clipboard.Hold("-3e2");
    QTest::mouseClick(form.SpeedButton(27), Qt::LeftButton);
    EXPECT_EQ(Display(), "-3e2");
    EXPECT_EQ(log, (EventLog{"RTICK", "RTICK"}));
}

// A clipboard that cannot be read is reported, and what the user typed and stored stays.
TEST_F(InputTest, AnUnreadableClipboardIsReportedAndChangesNothing) {
    Type("456s123");
    clipboard.Hold("9");
    clipboard.Lock(true);
    log.clear();
    Type("v");
    QTest::mouseClick(form.SpeedButton(27), Qt::LeftButton);
    EXPECT_EQ(log, (EventLog{"box Cannot open clipboard.", "box Cannot open clipboard."}));
    EXPECT_EQ(Display(), "123");
    EXPECT_EQ(fixture::FormAccess::State(form).MemoryText, "456");

    clipboard.Lock(false);
    Type("v");
    EXPECT_EQ(Display(), "9");
}

TEST_F(InputTest, MemoryIndicatorLightsTheStoreCaption) {
    Type("5");
    Type("s");
    EXPECT_EQ(form.SpeedButton(28)->FontColor(), platform::TColor(MemoryIndicatorGreen));
    Type("r");
    EXPECT_EQ(form.SpeedButton(28)->FontColor(), platform::TColor(MemoryIndicatorGreen));
    Type("l");
    EXPECT_EQ(form.SpeedButton(28)->FontColor(),
              platform::TColor(platform::SystemColor::clBtnText));
    EXPECT_EQ(log, (EventLog{"RCLICK", "RPOP", "RPOP", "RPOP"}));
}

TEST_F(InputTest, ErrorsAreReportedAfterTheRequestsBeforeThem) {
    clipboard.Hold("abc");
    Type("v");
    log.clear();
    Type("n");
    EXPECT_EQ(log, (EventLog{"RPOP", "box 'abc' is not a valid floating point value."}));
    ASSERT_EQ(captions.size(), 1U);
    EXPECT_EQ(captions[0], QStringLiteral("kestrix_ui_window_tests"))
        << "the program's title from its file name";

    log.clear();
    Type("c1/0=");
    EXPECT_EQ(log, (EventLog{"RPOP", "RCLICK", "RTICK", "RCLICK", "RTICK",
                             "box Floating point division by zero."}));
    // The calculator goes on from where the failure left it.
    log.clear();
    Type("c2+2=");
    EXPECT_EQ(Display(), "4");
}

TEST_F(InputTest, AHugePastedTextIsShortenedInTheErrorBox) {
    const std::string tail = "' is not a valid floating point value.";
    clipboard.Hold(std::string(3'000'000, 'a'));
    Type("v");
    log.clear();
    Type("n");
    ASSERT_EQ(log.size(), 2U);
    const std::string shown = log[1].substr(4);
    EXPECT_EQ(QString::fromStdString(shown).size(), 255);
    EXPECT_EQ(shown.substr(0, 6), "'aaaaa");
    EXPECT_EQ(shown.substr(shown.size() - tail.size()), tail);
    EXPECT_NE(shown.find("a\u2026a"), std::string::npos) << "an ellipsis stands for the middle";

    // Up to 256 characters a message is shown whole.
    clipboard.Hold(std::string(256 - tail.size() - 1, 'b'));
    Type("v");
    log.clear();
    Type("n");
    ASSERT_EQ(log.size(), 2U);
    EXPECT_EQ(log[1], "box '" + *clipboard.Content() + tail);
}

// After a locale change the window writes and reads the separator of the user's locale (when
// that is one Latin-1 character, "." otherwise), whatever it used before.
TEST_F(InputTest, ALocaleChangeBringsTheLocalesSeparatorBack) {
    const QString written = QLocale::system().decimalPoint();
    const char separator =
        written.size() == 1 && written[0].unicode() < 0x100 ? written[0].toLatin1() : '.';
    ASSERT_NE(separator, '#');
    fixture::FormAccess::SetDecimalSeparator(form, '#');
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(&form, &change);

    Type("1#5");
    EXPECT_EQ(Display(), "15") << "the old separator is no longer the point";
    form.Clear1Click();
    Type(std::string{'1', separator, '5'});
    EXPECT_EQ(Display(), (std::string{'1', separator, '5'}));
    Type("/2=");
    EXPECT_EQ(Display(), (std::string{'0', separator, '7', '5'}));
}

}  // namespace
}  // namespace kestrix::ui
