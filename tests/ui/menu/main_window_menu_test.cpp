// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <string>
#include <vector>

#include "platform/controls/system_colors.h"
#include "platform/menu/application_hook.h"
#include "platform/menu/window_menu.h"
#include "tests/support/contrast.h"
#include "tests/ui/window/window_fixture.h"

namespace kestrix::ui {
namespace {

using fixture::WindowFixture;

// Each entry as the menu shows it: "-" for a separator, a greyed entry in parentheses.
std::vector<std::string> Shown(QMenu& menu) {
    std::vector<std::string> shown;
    for (const QAction* action : menu.actions()) {
        const std::string text = action->isSeparator() ? "-" : action->text().toStdString();
        // The greyed test covers separators too: a disabled one would come out as "(-)", so a
        // plain "-" also says that it is enabled.
        shown.push_back(action->isEnabled() ? text : "(" + text + ")");
    }
    return shown;
}

// Gives each test its own form and its log of handler and sound calls through WindowFixture;
// Choose then works on that form's window menu.
class MainWindowMenu : public ::testing::Test, public WindowFixture {
protected:
    // Triggers the first entry whose text matches exactly, with its "&" and any tab and shortcut,
    // as in "&Close\tAlt+F4". A missing entry is a non-fatal failure, so the test goes on to its
    // own checks.
    void Choose(const std::string& text) {
        std::unique_ptr<QMenu> menu = platform::AttachWindowMenu(form).BuildMenu();
        for (QAction* action : menu->actions()) {
            if (action->text().toStdString() == text) {
                action->trigger();
                // Delivers a command that is still in the event queue, so that its effects are
                // there when the caller looks at the log or the form.
                QCoreApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text;
    }
};

TEST_F(MainWindowMenu, BeginsWithThePopupItemsThenTheWindowSystemsEntries) {
    std::unique_ptr<QMenu> menu = platform::AttachWindowMenu(form).BuildMenu();
    // The first nine entries are the popup's, its closing separator included; the other seven are
    // the window system's, with Restore, Size and Maximize greyed.
    EXPECT_EQ(Shown(*menu),
              (std::vector<std::string>{"Copy", "Paste", "-", "Help", "About", "-", "MakeNoise",
                                        "Be Silent", "-", "(&Restore)", "&Move", "(&Size)",
                                        "Mi&nimize", "(Ma&ximize)", "-", "&Close\tAlt+F4"}));
}

TEST_F(MainWindowMenu, EntriesRunTheSameHandlersAsTheContextMenu) {
    Choose("About");
    Choose("Help");
    Choose("Be Silent");
    // Checked between the two choices, since MakeNoise turns the sound on again and would hide a
    // Be Silent that did nothing.
    EXPECT_FALSE(SoundOn());
    Choose("MakeNoise");
    EXPECT_TRUE(SoundOn());
    EXPECT_EQ(log, (std::vector<std::string>{"about", "RSTART", "help", "REXIT", "RSTART"}));
}

TEST_F(MainWindowMenu, CloseGoesOnToTheWindow) {
    // Shown first, as a form that was never visible would pass the check below without being
    // closed.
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
    // Must be in place before the second window is built, since that window keeps the hook it
    // finds and puts it back when it is destroyed.
    platform::Application().OnMessage = earlier;
    {
        WindowFixture second;
        platform::PostSysCommand(second.form, second.Items().About1->Command());
        QCoreApplication::processEvents();
        // The earlier hook leaves its handled flag alone, so the command still goes on to the
        // About handler.
        EXPECT_EQ(second.log, (std::vector<std::string>{"about", "RSTART"}));
    }
    EXPECT_EQ(calls, 1);
    // Posted once the second window is gone: the count rises from 1 to 2 only if the earlier hook
    // is the one being called.
    platform::PostSysCommand(form, 0xF200);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 2) << "the earlier hook is back in place";
    // The hook refers to the local counter, so it may not stay installed after the test returns.
    platform::Application().OnMessage = nullptr;
}

// The menu as it is drawn when it opens.
QImage Drawn(QMenu& menu) {
    // The menu is never popped up, so it has to be polished and given its size by hand before it
    // is grabbed.
    menu.ensurePolished();
    menu.resize(menu.sizeHint());
    return menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(MainWindowMenu, UnderADarkDesktopTheMenusKeepTheLightDesign) {
    // Lives until the end of the test, so both menus are built and drawn under the dark desktop.
    const testing::DarkDesktop dark;
    const QColor face = platform::ColorOf(platform::SystemColor::clBtnFace);
    std::unique_ptr<QMenu> popup = fixture::FormAccess::PopupMenu1(form).BuildMenu(&form);
    std::unique_ptr<QMenu> windowMenu = platform::AttachWindowMenu(form).BuildMenu();
    for (QMenu* menu : {popup.get(), windowMenu.get()}) {
        const QImage image = Drawn(*menu);
        const QRect first = menu->actionGeometry(menu->actions().front());
        // Taken three pixels in from the right edge of the first entry, away from the text at its
        // left.
        const QColor background = image.pixelColor(first.right() - 3, first.center().y());
        EXPECT_GE(testing::Luminance(background), testing::Luminance(face)) << "a light face";
        EXPECT_GE(testing::ContrastRatio(testing::InkIn(image, first, background), background),
                  4.5);
    }
}

// The rows of the menu's middle column that are not its face: the borders, the separators' lines
// and the entries' text.
std::vector<int> InkedRows(const QImage& image, const QColor& face) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        // Looks only at the middle half, columns 50 to 149 of a width of 200; the left and right
        // borders would otherwise mark every row as inked.
        for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x) {
            if (image.pixelColor(x, y) != face) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

TEST_F(MainWindowMenu, TheClosingSeparatorKeepsTheMarginOfTheFirstEntryFromTheBorder) {
    std::unique_ptr<QMenu> popup = fixture::FormAccess::PopupMenu1(form).BuildMenu(&form);
    const QImage image = Drawn(*popup);
    const QRect first = popup->actionGeometry(popup->actions().front());
    const std::vector<int> rows = InkedRows(image, image.pixelColor(2, first.center().y()));
    // Fatal, because the distances below index the second row and the last but one.
    ASSERT_GE(rows.size(), 4U);
    // Border, first text; last separator, border.
    const int top = rows[1] - rows[0];
    // With inked rows 0, 6, ..., 150, 157 the top distance is 6 and the bottom one 157 - 150 = 7,
    // which passes.
    const int bottom = rows[rows.size() - 1] - rows[rows.size() - 2];
    EXPECT_GE(bottom, top) << "the last separator lies next to the lower border";
}

}  // namespace
}  // namespace kestrix::ui
