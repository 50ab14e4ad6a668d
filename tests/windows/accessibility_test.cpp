// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <QAccessible>

#include "windows/about_window.h"
#include "windows/help_window.h"

namespace kestrix::windows {
namespace {

TEST(HelpWindowAccessibility, CaptionsPictureAndButtonsAreReadRowByRowAsText) {
    TForm2 about{[] {}};
    TForm3 help{about};
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&help);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Kestrix Help"));

    QStringList read;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(window->indexOfChild(child), i);
        const QString name = child->text(QAccessible::Name);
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
            default:
                ADD_FAILURE() << "a child read as role " << child->role();
        }
    }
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

}  // namespace
}  // namespace kestrix::windows
