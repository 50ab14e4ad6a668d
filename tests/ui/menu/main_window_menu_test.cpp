// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <string>
#include <vector>

#include "platform/menu/application_hook.h"
#include "platform/menu/window_menu.h"
#include "tests/ui/window/window_fixture.h"

namespace kestrix::ui {
namespace {

using fixture::WindowFixture;

// Each entry as the menu shows it: "-" for a separator, a greyed entry in parentheses.
std::vector<std::string> Shown(QMenu& menu) {
    std::vector<std::string> shown;
    for (const QAction* action : menu.actions()) {
        const std::string text = action->isSeparator() ? "-" : action->text().toStdString();
        shown.push_back(action->isEnabled() ? text : "(" + text + ")");
    }
    return shown;
}

class MainWindowMenu : public ::testing::Test, public WindowFixture {
protected:
    void Choose(const std::string& text) {
        std::unique_ptr<QMenu> menu = platform::AttachWindowMenu(form).BuildMenu();
        for (QAction* action : menu->actions()) {
            if (action->text().toStdString() == text) {
                action->trigger();
                QCoreApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text;
    }
};

TEST_F(MainWindowMenu, BeginsWithThePopupItemsThenTheWindowSystemsEntries) {
    std::unique_ptr<QMenu> menu = platform::AttachWindowMenu(form).BuildMenu();
    EXPECT_EQ(Shown(*menu),
              (std::vector<std::string>{"Copy", "Paste", "-", "Help", "About", "-", "MakeNoise",
                                        "Be Silent", "-", "(&Restore)", "&Move", "(&Size)",
                                        "Mi&nimize", "(Ma&ximize)", "-", "&Close\tAlt+F4"}));
}

TEST_F(MainWindowMenu, EntriesRunTheSameHandlersAsTheContextMenu) {
    Choose("About");
    Choose("Help");
    Choose("Be Silent");
    EXPECT_FALSE(SoundOn());
    Choose("MakeNoise");
    EXPECT_TRUE(SoundOn());
    EXPECT_EQ(log, (std::vector<std::string>{"about", "RSTART", "help", "REXIT", "RSTART"}));
}

TEST_F(MainWindowMenu, CloseGoesOnToTheWindow) {
    form.show();
    Choose("&Close\tAlt+F4");
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(log.empty());
}

TEST_F(MainWindowMenu, TheWindowPutsBackTheHookItFoundWhenItGoes) {
    int calls = 0;
    platform::TMessageEvent earlier = [&calls](platform::TMsg& msg, bool&) {
        calls += msg.message == platform::WM_SYSCOMMAND ? 1 : 0;
    };
    platform::Application().OnMessage = earlier;
    {
        WindowFixture second;
        platform::PostSysCommand(second.form, second.Items().About1->Command());
        QCoreApplication::processEvents();
        EXPECT_EQ(second.log, (std::vector<std::string>{"about", "RSTART"}));
    }
    EXPECT_EQ(calls, 1);
    platform::PostSysCommand(form, 0xF200);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 2) << "the earlier hook is back in place";
    platform::Application().OnMessage = nullptr;
}

}  // namespace
}  // namespace kestrix::ui
