// SPDX-License-Identifier: MIT
#include "platform/menu/window_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "platform/menu/application_hook.h"
#include "platform/menu/menu_item.h"

namespace kestrix::platform {
namespace {

// The window system's entries with their enabled state: "Move" or "(Move)" when greyed.
std::vector<std::string> SystemStates(QWidget& window) {
    WindowMenu& windowMenu = AttachWindowMenu(window);
    // Brings the entries in line with the window's present state, so it has to run before they are
    // read.
    windowMenu.UpdateSystemEntries();
    std::vector<std::string> states;
    for (const MenuEntry& entry : windowMenu.SystemMenu().Entries()) {
        if (entry.IsSeparator()) {
            continue;
        }
        // Entry texts carry an ampersand mark and may have a shortcut after a tab:
        // "&Close\tAlt+F4" becomes "Close".
        QString text = entry.Text.section('\t', 0, 0).remove('&');
        states.push_back(entry.IsEnabled() ? text.toStdString() : "(" + text.toStdString() + ")");
    }
    return states;
}

// OnMessage belongs to the application, so a hook left over from one test would reach the next
// with references to locals that are gone. It is cleared on both sides of each test, and TearDown
// runs even after a failed ASSERT.
class WindowMenuTest : public ::testing::Test {
protected:
    void SetUp() override { Application().OnMessage = nullptr; }
    void TearDown() override { Application().OnMessage = nullptr; }
};

TEST_F(WindowMenuTest, EntriesAreEnabledOnlyWhereTheyApply) {
    QWidget fixed;
    fixed.setFixedSize(291, 194);
    EXPECT_EQ(SystemStates(fixed), (std::vector<std::string>{"(Restore)", "Move", "(Size)",
                                                             "Minimize", "(Maximize)", "Close"}));
    QWidget sizable;
    EXPECT_EQ(SystemStates(sizable), (std::vector<std::string>{"(Restore)", "Move", "Size",
                                                               "Minimize", "Maximize", "Close"}));
    sizable.showMaximized();
    EXPECT_EQ(SystemStates(sizable), (std::vector<std::string>{"Restore", "(Move)", "(Size)",
                                                               "Minimize", "(Maximize)", "Close"}));
    // CustomizeWindowHint turns off the default title bar buttons and only the title is asked for
    // again, so the entries that stand for buttons are greyed. With the size fixed too, only Move
    // remains.
    QWidget noButtons(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    noButtons.setFixedSize(100, 100);
    EXPECT_EQ(SystemStates(noButtons),
              (std::vector<std::string>{"(Restore)", "Move", "(Size)", "(Minimize)", "(Maximize)",
                                        "(Close)"}));
}

TEST_F(WindowMenuTest, UnhandledSystemCommandsGetTheWindowSystemsAction) {
    QWidget window;
    window.setFixedSize(200, 100);
    AttachWindowMenu(window);
    window.show();
    PostSysCommand(window, SC_MAXIMIZE);  // does not apply to a window of fixed size
    // PostSysCommand only queues the command; the window does not change until events are
    // processed, so each post here is followed by this call.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isMaximized());
    PostSysCommand(window, SC_MINIMIZE | 0x2);  // the low four bits are not looked at
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isMinimized());
    PostSysCommand(window, SC_RESTORE);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isMinimized());
    PostSysCommand(window, SC_CLOSE);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(WindowMenuTest, TheHookSeesSystemCommandsAndWindowInputOnceAndCanKeepThem) {
    QWidget window;
    AttachWindowMenu(window);
    window.show();
    std::vector<std::string> seen;
    Application().OnMessage = [&seen](TMsg& msg, bool& handled) {
        if (msg.message == WM_SYSCOMMAND) {
            seen.push_back("syscommand " + std::to_string(msg.wParam));
            // Setting handled keeps the command from being carried out, which is why the window is
            // still visible at the end. Key presses are only noted and go on.
            handled = true;
        } else if (msg.event->type() == QEvent::KeyPress) {
            seen.push_back("key " + static_cast<QKeyEvent*>(msg.event)->text().toStdString());
        }
    };
    PostSysCommand(window, SC_CLOSE);
    QCoreApplication::processEvents();
    // The click goes to the QWindow, as input from the window system does, and Qt passes it on to
    // the widget. The press must be noted once all the same; the release is not noted at all.
    QTest::keyClick(window.windowHandle(), Qt::Key_A);
    EXPECT_EQ(seen, (std::vector<std::string>{"syscommand 61536", "key a"}));
    EXPECT_TRUE(window.isVisible()) << "a handled Close is not carried out";
}

TEST_F(WindowMenuTest, RecordFieldsCountOnlyWhenTheMaskNamesThem) {
    Menu menu;
    Menu sub;
    MENUITEMINFO info;
    info.cbSize = MenuItemInfoSize;
    info.fType = MF_RADIOCHECK;
    info.fState = MF_CHECKED;
    info.wID = 7;
    info.hSubMenu = sub.Handle();
    info.dwTypeData = "Entry";

    // The fields are filled above, but only wID is named here, so type, state, sub-menu and text
    // must stay empty. The next record leaves MIIM_ID out, and its entry gets Id 0 although wID is
    // still 7.
    info.fMask = MIIM_ID;
    EXPECT_TRUE(InsertMenuItemA(menu.Handle(), 0, true, info));
    info.fMask = MIIM_TYPE | MIIM_STATE | MIIM_SUBMENU;
    // Position -1 becomes the largest unsigned value, past the end, and appends. The separator
    // then goes in at 1, between the two, so the order is id-only, separator, rest.
    EXPECT_TRUE(InsertMenuItemA(menu.Handle(), static_cast<std::uint32_t>(-1), true, info));
    info.fType = MF_SEPARATOR;
    EXPECT_TRUE(InsertMenuItemA(menu.Handle(), 1, true, info));

    ASSERT_EQ(menu.Entries().size(), 3U);
    const MenuEntry& idOnly = menu.Entries()[0];
    EXPECT_EQ(idOnly.Id, 7U);
    EXPECT_EQ(idOnly.Type | idOnly.State | idOnly.SubMenu, 0U);
    EXPECT_TRUE(idOnly.Text.isEmpty());
    const MenuEntry& separator = menu.Entries()[1];
    EXPECT_TRUE(separator.IsSeparator());
    EXPECT_TRUE(separator.Text.isEmpty());
    const MenuEntry& rest = menu.Entries()[2];
    EXPECT_EQ(rest.Id, 0U);
    EXPECT_EQ(rest.Type, MF_RADIOCHECK);
    EXPECT_EQ(rest.State, MF_CHECKED);
    EXPECT_EQ(rest.SubMenu, sub.Handle());
    EXPECT_EQ(rest.Text, "Entry");

    info.cbSize = 44;
    EXPECT_FALSE(InsertMenuItemA(menu.Handle(), 0, true, info)) << "a short record";
    // The right size is put back so that the next refusal can come only from the false passed for
    // by position.
    info.cbSize = MenuItemInfoSize;
    EXPECT_FALSE(InsertMenuItemA(menu.Handle(), 0, false, info)) << "by command";
    EXPECT_EQ(menu.Entries().size(), 3U);
}

TEST_F(WindowMenuTest, OlderCallSplitsFlagsAndTakesASubMenuHandleWithPopup) {
    Menu menu;
    Menu sub;
    EXPECT_TRUE(InsertMenuA(menu.Handle(), 0, MF_BYPOSITION | MF_CHECKED | MF_GRAYED | MF_MENUBREAK,
                            0x12345, "Plain"));
    EXPECT_TRUE(
        InsertMenuA(menu.Handle(), 0, MF_BYPOSITION | MF_POPUP, sub.Handle(), "Opens a menu"));
    EXPECT_FALSE(InsertMenuA(menu.Handle(), 0, MF_CHECKED, 3, "By command"));
    ASSERT_EQ(menu.Entries().size(), 2U);
    // Both were inserted at 0, so the later one is first. With MF_POPUP the fourth argument is a
    // sub-menu handle and goes to SubMenu, leaving Id 0; without it 0x12345 is an identifier, cut
    // to 0x2345.
    EXPECT_EQ(menu.Entries()[0].SubMenu, sub.Handle());
    EXPECT_EQ(menu.Entries()[0].Id, 0U);
    EXPECT_EQ(menu.Entries()[1].Id, 0x2345U) << "identifiers are 16 bits";
    EXPECT_EQ(menu.Entries()[1].Type, MF_MENUBREAK);
    EXPECT_EQ(menu.Entries()[1].State, MF_CHECKED | MF_GRAYED);
}

// Handles are never reused: an entry whose sub-menu is gone opens an empty one, a menu that holds
// itself opens once, and a dead handle takes no insertion.
TEST_F(WindowMenuTest, StaleAndLoopingSubMenusAreHarmless) {
    QWidget window;
    const HMENU system = GetSystemMenu(window, false);
    HMENU stale = 0;
    {
        Menu gone;
        stale = gone.Handle();
    }
    EXPECT_EQ(Menu::FromHandle(stale), nullptr);
    EXPECT_FALSE(InsertMenuA(stale, 0, MF_BYPOSITION, 1, "x"));
    InsertMenuA(system, 0, MF_BYPOSITION | MF_POPUP, stale, "Gone");
    // Inserted at 0 after "Gone", so the menu's own entry is action 0 below and the stale one
    // action 1.
    InsertMenuA(system, 0, MF_BYPOSITION | MF_POPUP, system, "Itself");
    std::unique_ptr<QMenu> menu = AttachWindowMenu(window).BuildMenu();
    ASSERT_NE(menu->actions().at(0)->menu(), nullptr);
    EXPECT_TRUE(menu->actions().at(1)->menu()->actions().isEmpty());
    // The menu inside itself is left empty, which ends what would otherwise be an endless
    // recursion.
    EXPECT_TRUE(menu->actions().at(0)->menu()->actions().isEmpty());

    Menu fresh;
    EXPECT_NE(fresh.Handle(), stale);
}

TEST_F(WindowMenuTest, RevertPutsBackTheWindowSystemsEntriesAlone) {
    QWidget window;
    const HMENU system = GetSystemMenu(window, false);
    InsertMenuA(system, 0, MF_BYPOSITION, 5, "Extra");
    EXPECT_EQ(Menu::FromHandle(system)->Entries().size(), 8U);
    // Reverting returns 0 rather than the handle, but the handle got earlier stays good: the same
    // menu is back to its seven entries, six commands and a separator.
    EXPECT_EQ(GetSystemMenu(window, true), 0U);
    EXPECT_EQ(Menu::FromHandle(system)->Entries().size(), 7U);
    EXPECT_EQ(GetSystemMenu(window, false), system) << "one menu per window";
}

TEST_F(WindowMenuTest, SubMenuHandlesFollowTheItemsWhenAskedAgain) {
    TMenuItem parent("Parent");
    TMenuItem* first = parent.Add("First");
    first->ShortCut = (Qt::CTRL | Qt::Key_F).toCombined();
    parent.Add("-");
    const HMENU handle = parent.Handle();
    ASSERT_EQ(Menu::FromHandle(handle)->Entries().size(), 2U);
    EXPECT_EQ(Menu::FromHandle(handle)->Entries()[0].Text, "First\tCtrl+F");
    EXPECT_EQ(Menu::FromHandle(handle)->Entries()[0].Id, first->Command());
    first->Visible = false;
    // Asking for the handle again refills the same menu from the items as they are now. With
    // "First" hidden only the separator is left.
    EXPECT_EQ(parent.Handle(), handle);
    EXPECT_EQ(Menu::FromHandle(handle)->Entries().size(), 1U);
}

// Alt+Space opens the menu at the window's top-left corner; choosing posts the system command.
TEST_F(WindowMenuTest, AltSpaceOpensTheMenuAtTheTopLeftCorner) {
    QWidget window;
    window.setFixedSize(291, 194);
    window.move(150, 90);
    AttachWindowMenu(window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    std::vector<std::uint32_t> commands;
    Application().OnMessage = [&commands](TMsg& msg, bool& handled) {
        if (msg.message == WM_SYSCOMMAND) {
            commands.push_back(static_cast<std::uint32_t>(msg.wParam));
            handled = true;
        }
    };
    QPoint shownAt;
    QStringList texts;
    // Queued before the key press, because the open menu may run its own event loop inside
    // keyClick; the timer then fires in that loop and finds the popup.
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup == nullptr) {
            return;
        }
        shownAt = popup->pos();
        for (QAction* action : popup->actions()) {
            texts << action->text();
        }
        // Action 1 is Move. Its command reaches the hook as a posted message, so events are
        // processed once more before the commands are compared.
        popup->actions().at(1)->trigger();
        popup->close();
    });
    QTest::keyClick(&window, Qt::Key_Space, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownAt, window.mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(texts, (QStringList{"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "",
                                  "&Close\tAlt+F4"}));
    EXPECT_EQ(commands, std::vector<std::uint32_t>{SC_MOVE});
}

}  // namespace
}  // namespace kestrix::platform
