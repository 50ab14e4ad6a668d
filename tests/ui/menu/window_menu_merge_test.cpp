// SPDX-License-Identifier: MIT
#include "ui/window_menu_merge.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/menu/window_menu.h"

namespace kestrix::ui {
namespace {

using platform::Menu;
using platform::MenuEntry;
using platform::TMenuItem;
using platform::TMsg;

// The window system's own entries in menu order, to be joined before or after the popup's texts
// depending on the position under test.
const std::vector<std::string> SystemTexts = {"&Restore",  "&Move", "&Size",         "Mi&nimize",
                                              "Ma&ximize", "-",     "&Close\tAlt+F4"};

// Reads the menu's entries directly, not a built QMenu. A separator's entry has an empty text, so
// "-" is put in its place; greyed or checked states do not show here.
std::vector<std::string> Texts(const Menu& menu) {
    std::vector<std::string> texts;
    for (const MenuEntry& entry : menu.Entries()) {
        texts.push_back(entry.IsSeparator() ? "-" : entry.Text.toStdString());
    }
    return texts;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Counts the system commands that get through to the form itself.
class SysCommandSpy final : public QObject {
public:
    // The commands in the order they arrived, duplicates kept.
    std::vector<std::uint32_t> Seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The type check has to come before the cast, as the filter is handed every event of the
        // form.
        if (event->type() == platform::SysCommandEvent::EventType()) {
            Seen.push_back(static_cast<platform::SysCommandEvent*>(event)->Command());
        }
        // Never swallows the event: the close test needs the command to be seen here and still to
        // close the form.
        return false;
    }
};

// A fixed-size form with the calculator's popup menu; every click is written down by name.
class SystemMenuTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // Set before a test creates its component, because the version decides whether the radio
        // and default flags are given to an entry.
        platform::SetWindowSystemMajorVersion(static_cast<std::uint8_t>(GetParam()));
        // The hook belongs to the whole application, so each test starts from an empty one
        // whatever ran before it.
        platform::Application().OnMessage = nullptr;
        form_.setFixedSize(291, 194);
        for (const char* caption :
             {"Copy", "Paste", "-", "Help", "About", "-", "MakeNoise", "Be Silent", "-"}) {
            const QString text = QString::fromLatin1(caption);
            if (text == "-") {
                popup_.Items.Add(text);
            } else {
                // The caption is captured as a pointer, which stays valid because it points to a
                // string literal.
                popup_.Items.Add(text, [this, caption] { Clicks.push_back(caption); });
            }
        }
    }
    void TearDown() override {
        // Tests install hooks that refer to their own locals. Those are gone by now, so the hook
        // is emptied before anything else can post a message.
        platform::Application().OnMessage = nullptr;
        platform::SetWindowSystemMajorVersion(6);
    }

    // Fetches the menu anew at each call. With false the entries merged so far are still in it,
    // which the tests that read it after a merge depend on.
    Menu& SystemMenu() { return *Menu::FromHandle(platform::GetSystemMenu(form_, false)); }
    // Separators count in the index: Item(0) is Copy, Item(2) the first separator and Item(4)
    // About.
    TMenuItem& Item(int index) { return *popup_.Items.Items(index); }

    // The order a form's loading gives: created, Position set, popup menu resolved, loaded.
    std::unique_ptr<TPindleSystemMenu> LoadLikeTheMainWindow() {
        auto component = std::make_unique<TPindleSystemMenu>(&form_);
        // Set while there is no popup menu yet, so the entries are merged once, at the next line.
        // The other way round they would first be appended at the default position -1 and then be
        // merged a second time at 0.
        component->SetPosition(0);
        component->SetPopupMenu(&popup_);
        // This puts the component's hook into the application. Without it the entries are in the
        // menu, but their commands never reach an item.
        component->Loaded();
        return component;
    }

    // Takes the way a user does, from the built menu's entry to the posted command. The text must
    // match in full, and the queue is run before returning so that the checks see the result.
    void Choose(const QString& text) {
        std::unique_ptr<QMenu> menu = platform::AttachWindowMenu(form_).BuildMenu();
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                action->trigger();
                QCoreApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
    }

    // The form and the popup menu outlive the components, which are locals of the tests and point
    // to both.
    QWidget form_;
    platform::TPopupMenu popup_;
    std::vector<std::string> Clicks;
};

// Has to list the same captions in the same order as SetUp.
const std::vector<std::string> CalculatorTexts = {"Copy", "Paste",     "-",         "Help", "About",
                                                  "-",    "MakeNoise", "Be Silent", "-"};

TEST_P(SystemMenuTest, MainWindowOrderPutsThePopupItemsFirstWithTheirOwnCommands) {
    auto component = LoadLikeTheMainWindow();
    EXPECT_EQ(Texts(SystemMenu()), Join(CalculatorTexts, SystemTexts));
    // With position 0 the item at index i becomes the entry at index i. The entry carries the
    // item's own command as its id, and that is how a chosen command is traced back to the item.
    for (int i = 0; i < popup_.Items.Count(); ++i) {
        const MenuEntry& entry = SystemMenu().Entries()[static_cast<std::size_t>(i)];
        EXPECT_EQ(entry.Id, Item(i).Command()) << i;
        EXPECT_EQ(entry.State, 0U) << i;
        EXPECT_EQ(entry.SubMenu, 0U) << i;
    }
}

TEST_P(SystemMenuTest, PositionMinusOneAppendsEveryItemInOrder) {
    TPindleSystemMenu component(&form_);
    EXPECT_EQ(component.Position(), -1);
    component.SetPopupMenu(&popup_);
    // Loaded is not called: setting the popup menu is enough to merge the entries, and only the
    // handling of commands needs the hook.
    EXPECT_EQ(Texts(SystemMenu()), Join(SystemTexts, CalculatorTexts));
}

// An item left out still uses up its index: the next one lands at Position + its own index.
TEST_P(SystemMenuTest, InvisibleItemsGetNoEntryButKeepTheirIndex) {
    platform::TPopupMenu popup;
    popup.Items.Add("A");
    popup.Items.Add("B")->Visible = false;
    popup.Items.Add("C");
    TPindleSystemMenu component(&form_);
    component.SetPosition(0);
    component.SetPopupMenu(&popup);
    // A goes in at 0 + 0. B is skipped, and C goes in at 0 + 2, where the menu by then reads A,
    // &Restore, &Move, so C lands between &Restore and &Move.
    EXPECT_EQ(Texts(SystemMenu()),
              (std::vector<std::string>{"A", "&Restore", "C", "&Move", "&Size", "Mi&nimize",
                                        "Ma&ximize", "-", "&Close\tAlt+F4"}));
}

TEST_P(SystemMenuTest, ShortcutTextFollowsATabExceptOnSubMenusAndMainMenuTops) {
    platform::TPopupMenu popup;
    TMenuItem* copy = popup.Items.Add("Copy");
    copy->ShortCut = (Qt::CTRL | Qt::Key_C).toCombined();
    TMenuItem* help = popup.Items.Add("Help");
    help->ShortCut = (Qt::SHIFT | Qt::ALT | Qt::Key_F5).toCombined();
    TMenuItem* dash = popup.Items.Add("-");
    // A separator shows no shortcut even when one is set, so the expected text stays a bare "-".
    dash->ShortCut = (Qt::CTRL | Qt::Key_D).toCombined();
    TMenuItem* more = popup.Items.Add("More");
    // Having a sub-menu is what suppresses this shortcut; Deep, inside the sub-menu, has none of
    // its own and shows Ctrl+E.
    more->ShortCut = (Qt::CTRL | Qt::Key_M).toCombined();
    more->Add("Deep")->ShortCut = (Qt::CTRL | Qt::Key_E).toCombined();
    more->Add("-");
    more->Add("Hidden")->Visible = false;
    TPindleSystemMenu component(&form_);
    component.SetPopupMenu(&popup);

    const auto& entries = SystemMenu().Entries();
    // Four entries are added at the end: Copy, Help, the separator and More. What is inside More
    // counts in its sub-menu only.
    ASSERT_EQ(entries.size(), SystemTexts.size() + 4);
    EXPECT_EQ(Texts(SystemMenu()),
              Join(SystemTexts, {"Copy\tCtrl+C", "Help\tShift+Alt+F5", "-", "More"}));
    const MenuEntry& sub = entries.back();
    ASSERT_NE(sub.SubMenu, 0U);
    EXPECT_EQ(sub.SubMenu, more->Handle()) << "the item's own sub-menu";
    EXPECT_EQ(Texts(*Menu::FromHandle(sub.SubMenu)),
              (std::vector<std::string>{"Deep\tCtrl+E", "-"}));

    // The top items of a main menu show no shortcut; a popup's always do.
    platform::TPopupMenu mainMenu;
    mainMenu.Items.RootOfMainMenu = true;
    mainMenu.Items.Add("File")->ShortCut = (Qt::CTRL | Qt::Key_F).toCombined();
    // A different popup menu is merged behind the entries already there, so File is now the last
    // one, without "\tCtrl+F".
    component.SetPopupMenu(&mainMenu);
    EXPECT_EQ(Texts(SystemMenu()).back(), "File");
}

// One property setting with the type and state flags it must give. The setter is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct FlagCase {
    const char* name;
    void (*set)(TMenuItem&);
    std::uint32_t newType, newState;  // window system 4 and later
    std::uint32_t oldType, oldState;  // earlier versions: no radio, no default
};

TEST_P(SystemMenuTest, EachPropertyGivesItsFlag) {
    // The flags combine by OR. In the last row the type is 0x200 | 0x20 = 0x220 and the state
    // 0x1000 | 0x8 | 0x3 = 0x100B; earlier versions drop 0x200 and 0x1000, which leaves 0x20 and
    // 0xB.
    const FlagCase cases[] = {
        {"plain", [](TMenuItem&) {}, 0x0, 0x0, 0x0, 0x0},
        {"separator", [](TMenuItem& i) { i.Caption = "-"; }, 0x800, 0x0, 0x800, 0x0},
        {"radio", [](TMenuItem& i) { i.RadioItem = true; }, 0x200, 0x0, 0x0, 0x0},
        {"checked", [](TMenuItem& i) { i.Checked = true; }, 0x0, 0x8, 0x0, 0x8},
        {"disabled", [](TMenuItem& i) { i.Enabled = false; }, 0x0, 0x3, 0x0, 0x3},
        {"default", [](TMenuItem& i) { i.Default = true; }, 0x0, 0x1000, 0x0, 0x0},
        {"break", [](TMenuItem& i) { i.Break = platform::TMenuBreak::mbBreak; }, 0x40, 0x0, 0x40,
         0x0},
        {"bar break", [](TMenuItem& i) { i.Break = platform::TMenuBreak::mbBarBreak; }, 0x20, 0x0,
         0x20, 0x0},
        {"all at once",
         [](TMenuItem& i) {
             i.RadioItem = i.Checked = i.Default = true;
             i.Enabled = false;
             i.Break = platform::TMenuBreak::mbBarBreak;
         },
         0x220, 0x100B, 0x20, 0xB},
    };
    // Versions 6 and 4 use the new columns, version 3 the old ones.
    const bool newer = GetParam() >= 4;
    for (const FlagCase& c : cases) {
        // A new form for each case gives a fresh system menu, so the last entry is the item under
        // test and nothing is left over from the case before.
        QWidget form;
        platform::TPopupMenu popup;
        TMenuItem* item = popup.Items.Add("Entry");
        c.set(*item);
        TPindleSystemMenu component(&form);
        component.SetPopupMenu(&popup);
        const MenuEntry& entry =
            Menu::FromHandle(platform::GetSystemMenu(form, false))->Entries().back();
        EXPECT_EQ(entry.Type, newer ? c.newType : c.oldType) << c.name;
        EXPECT_EQ(entry.State, newer ? c.newState : c.oldState) << c.name;
        EXPECT_EQ(entry.Id, item->Command()) << c.name;
        EXPECT_EQ(entry.Text.toStdString(), item->IsSeparator() ? "" : "Entry") << c.name;
    }
}

TEST_P(SystemMenuTest, ReassigningTheSameValueDoesNothingAndANewOneMergesAgain) {
    auto component = LoadLikeTheMainWindow();
    const auto once = Join(CalculatorTexts, SystemTexts);
    component->SetPopupMenu(&popup_);
    component->SetPosition(0);
    EXPECT_EQ(Texts(SystemMenu()), once);

    // A changed position merges the whole popup again without taking the first set out: 9 + 7
    // entries become 9 + 7 + 9.
    component->SetPosition(-1);
    EXPECT_EQ(Texts(SystemMenu()), Join(once, CalculatorTexts)) << "the earlier entries stay";
    // Null is a new value too, but it brings no items to insert.
    component->SetPopupMenu(nullptr);
    EXPECT_EQ(Texts(SystemMenu()), Join(once, CalculatorTexts)) << "nothing is removed";
}

TEST_P(SystemMenuTest, AboutChosenFromTheWindowMenuRunsItsClickAndIsHandled) {
    auto component = LoadLikeTheMainWindow();
    SysCommandSpy spy;
    // An event filter sees an event before the form does, so an empty list means that the command
    // was stopped before it was sent to the form.
    form_.installEventFilter(&spy);
    Choose("About");
    EXPECT_EQ(Clicks, std::vector<std::string>{"About"});
    EXPECT_TRUE(spy.Seen.empty()) << "a handled command never reaches the window";
}

TEST_P(SystemMenuTest, CloseMatchesNoItemAndClosesTheWindow) {
    std::vector<std::uint32_t> hooked;
    // Installed before the component is loaded, so the component keeps it and calls it ahead of
    // its own search for an item. It leaves the handled flag alone, and the command goes on.
    platform::Application().OnMessage = [&hooked](TMsg& msg, bool&) {
        if (msg.message == platform::WM_SYSCOMMAND) {
            hooked.push_back(static_cast<std::uint32_t>(msg.wParam));
        }
    };
    auto component = LoadLikeTheMainWindow();
    form_.show();
    SysCommandSpy spy;
    form_.installEventFilter(&spy);
    Choose("&Close\tAlt+F4");
    // The same single command passes the earlier hook first and then the form's filter; no item
    // has this id, so the component does not mark it as handled.
    EXPECT_EQ(hooked, std::vector<std::uint32_t>{platform::SC_CLOSE});
    EXPECT_EQ(spy.Seen, std::vector<std::uint32_t>{platform::SC_CLOSE});
    EXPECT_FALSE(form_.isVisible());
    EXPECT_TRUE(Clicks.empty());
}

// Found depth first through sub-menus; a disabled item or a separator is found (and the command
// handled) but its click does nothing.
TEST_P(SystemMenuTest, SystemCommandsFindItemsAtAnyDepth) {
    // These items have to be added before loading, since the merge takes the popup as it is at
    // that moment.
    TMenuItem* more = popup_.Items.Add("More");
    TMenuItem* deep = more->Add("Deep", [this] { Clicks.push_back("Deep"); });
    TMenuItem* off = more->Add("Off", [this] { Clicks.push_back("Off"); });
    off->Enabled = false;
    auto component = LoadLikeTheMainWindow();
    SysCommandSpy spy;
    form_.installEventFilter(&spy);
    // All four commands are queued before any is delivered. Deep and Copy click; the disabled Off
    // and the separator at index 2 do not, yet neither reaches the form.
    for (const TMenuItem* item : {deep, off, &Item(2), &Item(0)}) {
        platform::PostSysCommand(form_, item->Command());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(Clicks, (std::vector<std::string>{"Deep", "Copy"}));
    EXPECT_TRUE(spy.Seen.empty());

    // Chosen through the shown menu's sub-menu as well.
    std::unique_ptr<QMenu> menu = platform::AttachWindowMenu(form_).BuildMenu();
    QMenu* sub = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == "More") {
            sub = action->menu();
        }
    }
    // Fatal, as the next line goes through the pointer.
    ASSERT_NE(sub, nullptr);
    sub->actions().at(0)->trigger();
    QCoreApplication::processEvents();
    // The last click before this was Copy, so finding Deep at the end proves that a second one was
    // added.
    EXPECT_EQ(Clicks.back(), "Deep");
}

TEST_P(SystemMenuTest, TheHookItReplacedRunsFirstAndComesBackOnDestruction) {
    std::vector<std::string> earlier;
    platform::Application().OnMessage = [&earlier](TMsg& msg, bool& handled) {
        if (msg.message == platform::WM_SYSCOMMAND) {
            earlier.push_back("saw " + std::to_string(msg.wParam));
            // Claims only 0xBEEF, which is 48879 in the recorded text. The About command is left
            // unhandled and so gets through to its item.
            handled = msg.wParam == 0xBEEF;
        }
    };
    auto component = LoadLikeTheMainWindow();
    ASSERT_TRUE(component->SavedOnMessage());

    platform::PostSysCommand(form_, Item(4).Command());
    platform::PostSysCommand(form_, 0xBEEF);
    QCoreApplication::processEvents();
    EXPECT_EQ(earlier,
              (std::vector<std::string>{"saw " + std::to_string(Item(4).Command()), "saw 48879"}));
    EXPECT_EQ(Clicks, std::vector<std::string>{"About"});

    // Another hook installed later is replaced by the saved one when the component goes.
    platform::Application().OnMessage = [](TMsg&, bool& handled) { handled = true; };
    component.reset();
    earlier.clear();
    platform::PostSysCommand(form_, Item(4).Command());
    QCoreApplication::processEvents();
    EXPECT_EQ(earlier.size(), 1U);
    // The one click is the About from before the reset; the second About command found no
    // component to run it.
    EXPECT_EQ(Clicks.size(), 1U) << "the component's hook is gone";
}

TEST_P(SystemMenuTest, AHookInstalledWhenTheEarlierOneHandledKeepsTheCommandFromTheItem) {
    // The component calls this hook first and, finding the message handled, does not look for the
    // item.
    platform::Application().OnMessage = [](TMsg&, bool& handled) { handled = true; };
    auto component = LoadLikeTheMainWindow();
    platform::PostSysCommand(form_, Item(4).Command());
    QCoreApplication::processEvents();
    EXPECT_TRUE(Clicks.empty());
}

// A component that never hooked itself in has nothing to give back, and leaves the application's
// hook alone.
TEST_P(SystemMenuTest, AComponentNeverLoadedLeavesTheHookAlone) {
    int calls = 0;
    platform::Application().OnMessage = [&calls](TMsg&, bool&) { ++calls; };
    {
        // Gets its entries but no call to Loaded, so its destructor must not overwrite the hook
        // with a saved one that it never took.
        TPindleSystemMenu component(&form_);
        component.SetPopupMenu(&popup_);
    }
    ASSERT_TRUE(platform::Application().OnMessage);
    platform::PostSysCommand(form_, Item(0).Command());
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Clicks.empty());
}

// An item's click may end the component whose hook is running.
TEST_P(SystemMenuTest, AClickThatEndsTheComponentIsSafe) {
    auto component = LoadLikeTheMainWindow();
    // The handler belongs to the popup's item, not to the component, so it can go on after the
    // reset and still write to Clicks.
    Item(4).OnClick = [&component, this] {
        component.reset();
        Clicks.push_back("ended");
    };
    platform::PostSysCommand(form_, Item(4).Command());
    QCoreApplication::processEvents();
    EXPECT_EQ(Clicks, std::vector<std::string>{"ended"});
    // The hook was empty when the component was loaded, and that empty hook is what it put back.
    EXPECT_FALSE(platform::Application().OnMessage);
}

// The hook it replaced runs first and may end the component (a handler that closes its window);
// the component's hook, still running, must not reach it afterwards.
TEST_P(SystemMenuTest, AnEarlierHookThatEndsTheComponentLeavesNothingToRun) {
    // Declared ahead of the hook that destroys it, while the hook in turn must be installed before
    // the component is loaded and saves it.
    std::unique_ptr<TPindleSystemMenu> component;
    int calls = 0;
    platform::Application().OnMessage = [&component, &calls](TMsg&, bool&) {
        ++calls;
        component.reset();
    };
    component = LoadLikeTheMainWindow();
    platform::PostSysCommand(form_, Item(4).Command());
    QCoreApplication::processEvents();
    // Exactly one call: the hook put back by the destructor is not run again for the same message.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(component, nullptr);
    EXPECT_TRUE(Clicks.empty()) << "the item of a component that is gone never runs";
}

TEST_P(SystemMenuTest, AnOwnerThatIsNotAFormFailsAndNothingIsInserted) {
    QObject plain;
    // A widget with a parent is no form either, so it has to fail in the same way as a plain
    // object.
    QWidget child(&form_);
    for (QObject* owner : {&plain, static_cast<QObject*>(&child)}) {
        TPindleSystemMenu component(owner);
        try {
            // Differs from the default -1, so it is not skipped as unchanged. The owner is checked
            // even though no popup menu has been set yet.
            component.SetPosition(0);
            ADD_FAILURE() << "no error";
        } catch (const EInvalidCast& error) {
            EXPECT_STREQ(error.what(), "Invalid class typecast");
        }
        EXPECT_THROW(component.SetPopupMenu(&popup_), EInvalidCast);
    }
    EXPECT_EQ(form_.findChild<platform::WindowMenu*>(), nullptr);
    EXPECT_EQ(child.findChild<platform::WindowMenu*>(), nullptr);

    // A component without an owner is accepted: setting the popup menu then raises no error.
    TPindleSystemMenu ownerless(nullptr);
    EXPECT_NO_THROW(ownerless.SetPopupMenu(&popup_));
}

// 4 and 3 lie on either side of the version limit for the radio and default flags. The names come
// out as "Version6" and so on, since a test name may hold no punctuation.
INSTANTIATE_TEST_SUITE_P(WindowSystemVersions, SystemMenuTest, ::testing::Values(6, 4, 3),
                         [](const auto& info) { return "Version" + std::to_string(info.param); });

}  // namespace
}  // namespace kestrix::ui
