// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/controls/system_colors.h"
#include "tests/support/contrast.h"
#include "tests/ui/window/window_fixture.h"

namespace kestrix::ui {
namespace {

using fixture::EventLog;
using fixture::FormAccess;

// Drives a real main window and checks what starting, ending, the context menu and the error box
// do. The StartupTest cases use the fixture, which records the window's signals and sounds, runs
// FormCreate once and then empties the log, so a test sees only the events it causes itself. The
// two ErrorBox tests open the real dialog instead. They look at it from a zero-delay timer that is
// set beforehand and fires inside the dialog's own event loop.
class StartupTest : public ::testing::Test, public fixture::WindowFixture {};

TEST_F(StartupTest, CreationResetsEverythingAndPlaysTheStartCue) {
    // FormCreate has already run in the fixture, so the test first disturbs the state it should
    // reset: a stored 7, a pending operation, pasted text, sounds off and the busy flag set.
    QTest::keyClicks(&form, QStringLiteral("7s12+"));
    clipboard.Hold("junk");
    form.RunCommand(core::KeypadCommand::Paste);
    ASSERT_EQ(Display(), "junk");
    form.RunCommand(core::KeypadCommand::DisableSound);
    // RollBusy() returns a reference, so this sets the window's own flag.
    FormAccess::RollBusy(form) = true;
    // The keys above made sounds of their own; clearing here leaves only what FormCreate adds.
    log.clear();

    form.FormCreate();
    EXPECT_TRUE(SoundOn());
    EXPECT_FALSE(FormAccess::RollBusy(form));
    const core::CalculatorState& state = FormAccess::State(form);
    EXPECT_EQ(state.DisplayText, "0");
    EXPECT_EQ(state.MemoryText, "0");
    EXPECT_EQ(state.PendingOp, 'N');
    EXPECT_EQ(state.OpCount, 0);
    // Sounds were off just before the call, yet the start cue must still be heard.
    EXPECT_EQ(log, EventLog{"RSTART"});
}

TEST_F(StartupTest, DestructionPlaysTheExitSoundToItsEndOnlyWhenSoundsAreOn) {
    // Called directly, so the window itself lives on and the same call can be repeated with sounds
    // off.
    form.FormDestroy();
    EXPECT_EQ(log, EventLog{"sync RPOP"});
    log.clear();
    form.RunCommand(core::KeypadCommand::DisableSound);
    form.FormDestroy();
    EXPECT_TRUE(log.empty());
}

TEST_F(StartupTest, TheContextMenuHoldsItsNineItemsInOrder) {
    const platform::TMenuItem& items = FormAccess::PopupMenu1(form).Items;
    const QStringList captions{"Copy", "Paste",     "-",         "Help", "About",
                               "-",    "MakeNoise", "Be Silent", "-"};
    // Must hold before the loop, which uses the menu's count to index both nine-entry lists.
    ASSERT_EQ(items.Count(), captions.size());
    const FormAccess::PopupItems byName = Items();
    const platform::TMenuItem* named[] = {byName.Copy1,      byName.Paste1,    byName.N1,
                                          byName.Help1,      byName.About1,    byName.N2,
                                          byName.MakeNoise1, byName.BaSilent1, byName.N3};
    for (int i = 0; i < items.Count(); ++i) {
        SCOPED_TRACE(i);
        const platform::TMenuItem* item = items.Items(i);
        // Compares pointers, so each named field must be the very item at that position and not
        // merely one with the same caption. The three separators, all captioned "-", can be told
        // apart only this way.
        EXPECT_EQ(item, named[i]);
        EXPECT_EQ(item->Caption, captions[i]);
        EXPECT_TRUE(item->Visible);
        EXPECT_TRUE(item->Enabled);
        EXPECT_FALSE(item->Checked);
        EXPECT_EQ(item->ShortCut, 0);
    }
}

// Qt hides a separator that ends a menu unless told otherwise; the context menu shows all three,
// the last one below "Be Silent".
TEST_F(StartupTest, TheContextMenuShowsEverySeparatorTheLastOneToo) {
    const std::unique_ptr<QMenu> menu = FormAccess::PopupMenu1(form).BuildMenu(&form);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 9);
    // Starts at -1 so that a first item at row 0 passes. QRect::bottom() is the last row inside,
    // so an item covering rows 0 to 19 needs the next one to start at 20 or lower down.
    int bottom = -1;
    for (QAction* action : actions) {
        const QRect place = menu->actionGeometry(action);
        SCOPED_TRACE(action->isSeparator() ? std::string("separator")
                                           : action->text().toStdString());
        // A separator that the menu hides has an empty rectangle, so this is the check that
        // notices it.
        EXPECT_FALSE(place.isEmpty());
        EXPECT_GT(place.top(), bottom);
        bottom = place.bottom();
    }
    EXPECT_TRUE(actions.back()->isSeparator());
    EXPECT_LT(bottom, menu->sizeHint().height());
}

TEST_F(StartupTest, MenuItemsRunTheirCommands) {
    QTest::keyClicks(&form, QStringLiteral("64"));
    log.clear();
    Items().Copy1->Click();
    EXPECT_EQ(clipboard.Content(), "64");
    // Replaces the copied "64", so the display can show "9.5" only if Paste reads the clipboard at
    // the moment of the click.
    clipboard.Hold("9.5");
    Items().Paste1->Click();
    EXPECT_EQ(Display(), "9.5");
    EXPECT_TRUE(log.empty()) << "the menu's copy and paste make no sound";

    Items().Help1->Click();
    Items().About1->Click();
    // The order matters: each request is logged before the sound that goes with it.
    EXPECT_EQ(log, (EventLog{"help", "REXIT", "about", "RSTART"}));

    log.clear();
    Items().BaSilent1->Click();
    EXPECT_FALSE(SoundOn());
    QTest::keyClicks(&form, QStringLiteral("1+"));
    EXPECT_TRUE(log.empty());
    Items().MakeNoise1->Click();
    EXPECT_TRUE(SoundOn());
    // Sounds are already on at this second click, and the cue must play again all the same.
    Items().MakeNoise1->Click();
    EXPECT_EQ(log, (EventLog{"RSTART", "RSTART"})) << "each switch-on confirms with the start cue";
}

// The real error box, looked at while it is open and then closed with its one button.
TEST(ErrorBox, IsModalWithAStopIconTheProgramTitleAndOneOkButton) {
    fixture::EventLog log;
    // The player and clipboard are declared before the form because it goes on using both; they
    // are then destroyed after it.
    fixture::RecordingPlayer player(log);
    core::MemoryClipboard clipboard;
    TForm1 form(player, clipboard);
    QObject::connect(&form, &TForm1::ErrorReported, &form,
                     [&form](const QString& text, const QString& caption) {
                         ShowErrorBox(form, text, caption);
                     });
    form.FormCreate();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    clipboard.Hold("<b>bold</b>");

    // Holds copies of the box's properties, since the box is closed before the checks below run.
    struct Seen {
        bool Found = false;
        bool Modal = false;
        QMessageBox::Icon Icon = QMessageBox::NoIcon;
        QString Title;
        QString Text;
        Qt::TextFormat Format = Qt::AutoText;
        qsizetype Buttons = 0;
        QString ButtonText;
    } seen;
    // Must be set before the clicks: the second one does not return until the box is closed. If no
    // box is open when the timer fires, Found stays false and the test fails below.
    QTimer::singleShot(0, &form, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        seen = {true,
                box->isModal(),
                box->icon(),
                box->windowTitle(),
                box->text(),
                box->textFormat(),
                box->buttons().size(),
                box->buttons().isEmpty() ? QString() : box->buttons().front()->text()};
        box->buttons().front()->click();
    });
    // Button 27 pastes the text unparsed; button 25 then tries to use it as a number, which raises
    // the error.
    form.SpeedButton(27)->click();
    form.SpeedButton(25)->click();

    ASSERT_TRUE(seen.Found) << "an error box was shown";
    EXPECT_TRUE(seen.Modal);
    EXPECT_EQ(seen.Icon, QMessageBox::Critical);
    // The title is the name of the running program, here the test program.
    EXPECT_EQ(seen.Title, QStringLiteral("kestrix_ui_window_tests"));
    EXPECT_EQ(seen.Text, QStringLiteral("'<b>bold</b>' is not a valid floating point value."));
    EXPECT_EQ(seen.Format, Qt::PlainText) << "pasted text is never read as markup";
    EXPECT_EQ(seen.Buttons, 1);
    // Some styles put an accelerator "&" into the button's text, so it is removed before
    // comparing.
    EXPECT_EQ(seen.ButtonText.remove('&'), QStringLiteral("OK"));
    // The log was not cleared after FormCreate, so its start cue comes first. The box leaves no
    // entry, as this test connects no recorder for it.
    EXPECT_EQ(log, (EventLog{"RSTART", "RTICK", "RSTRUM"}));
}

TEST(ErrorBox, UnderADarkDesktopKeepsTheLightDesign) {
    // Has to exist before the window, so that the window and its box are created under the dark
    // colours.
    const testing::DarkDesktop dark;
    fixture::WindowFixture window;
    QObject::connect(&window.form, &TForm1::ErrorReported, &window.form,
                     [&window](const QString& text, const QString& caption) {
                         ShowErrorBox(window.form, text, caption);
                     });
    QImage drawn;
    QTimer::singleShot(0, &window.form, [&drawn] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            drawn = box->grab().toImage();
            box->buttons().front()->click();
        }
    });
    QTest::keyClicks(&window.form, QStringLiteral("0i"));
    ASSERT_FALSE(drawn.isNull()) << "the reciprocal of 0 fails";
    // A pixel close to the corner lies on the box's bare face, clear of its icon, text and button.
    EXPECT_EQ(drawn.pixelColor(3, 3), platform::ColorOf(platform::SystemColor::clBtnFace));
}

}  // namespace
}  // namespace kestrix::ui
