// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <QAccessible>

#include "platform/controls/accessibility.h"
#include "windows/about_window.h"
#include "windows/help_window.h"

namespace kestrix::windows {
namespace {

// The program hands Qt its accessible interfaces before it makes any window, as here: Qt may make
// a window's interface while the window is still being built (Qt 6.8 does), and keeps it.
class AccessibilityTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each TEST_F, so this runs before the test body
    // builds its forms, and runs again for the next test.
    AccessibilityTest() { platform::UseAccessibleInterfaces(); }
};

// A window's children as a screen reader reads them: texts as they are, [buttons], <pictures>
// and {text boxes}, each under its name.
QStringList Read(QWidget& form) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    QStringList read;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        // A missing child fails the test, but the loop goes on, so the list comparison afterwards
        // still shows what the other children read as.
        if (child == nullptr) {
            ADD_FAILURE() << "no child " << i;
            continue;
        }
        // The way back must agree with the way there: the child handed out at index 3 has to be
        // found at index 3 again.
        EXPECT_EQ(window->indexOfChild(child), i);
        const QString name = child->text(QAccessible::Name);
        // The role picks the marks round the name, so a button named About reads as "[About]". A
        // role without a case fails the test and adds nothing, which leaves the list one entry
        // short.
        switch (child->role()) {
            case QAccessible::StaticText:
                read << name;
                break;
            case QAccessible::Button:
                read << "[" + name + "]";
                break;
            case QAccessible::Graphic:
                read << "<" + name + ">";
                break;
            case QAccessible::EditableText:
                read << "{" + name + "}";
                break;
            default:
                ADD_FAILURE() << "a child read as role " << child->role();
        }
    }
    return read;
}

TEST_F(AccessibilityTest, HelpWindowCaptionsPictureAndButtonsAreReadRowByRowAsText) {
    // The help form is built with a reference to the about form, so about is declared first and
    // destroyed last.
    TForm2 about;
    TForm3 help{about};
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&help);
    ASSERT_NE(window, nullptr);
    // Read lists the children alone, so the window's own name is checked here.
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Kestrix Help"));
    const QStringList read = Read(help);
    // The comparison covers order and length as well as texts: a caption read twice, or two rows
    // swapped, fails.
    const QStringList expected{"[Close Help]",
                               QString::fromLatin1(HelpIntroduction),
                               "[About]",
                               "Data Display",
                               "(Right Mouse Click Shows Menu)",
                               "Minimize",
                               "Menu",
                               "Exit",
                               "<Picture of the calculator>",
                               "Show/Hide Keypad",
                               "(Also works with Mouse Wheel)",
                               "Copy Value to Clipboard",
                               "Paste Value from Clipboard",
                               "Keypad",
                               "Memory Buttons"};
    EXPECT_EQ(read, expected) << "every caption once, the connector lines not at all";
}

TEST_F(AccessibilityTest, AboutWindowEverythingHasANameAndIsReadAsTheWindowIsLaidOut) {
    TForm2 about;
    // The agreement appears under the name of its text box, because Read asks for the Name and not
    // for the text inside.
    const QStringList expected{"<Ombrel banner>",        "<Kestrix icon>",
                               "Ombrel: Kestrix",        "Version 1.2 (Build 2643)",
                               "Freeware Edition",       "Copyright \u00A9 2003-2004 Ombrel",
                               "kestrix@ombrel.example", "{Kestrix End-User Agreement}",
                               "[No. I Don't Agree.]",   "[Yes I Agree. [OK]]"};
    EXPECT_EQ(Read(about), expected);
}

}  // namespace
}  // namespace kestrix::windows
