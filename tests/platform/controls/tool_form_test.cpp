// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "desktop/x11/window_frame.h"
#include "platform/controls/screen_placement.h"
#include "platform/controls/t_button.h"
#include "platform/controls/t_tool_form.h"

namespace kestrix::platform {
namespace {

// Each coordinate is the screen's origin plus half of what the frame leaves free, rounded down and
// never less than the origin. For a 293 by 215 frame on 1280 by 800, 987 / 2 gives 493 and 585 / 2
// gives 292. On the second screen 1280 + 552 / 2 gives 1556. A frame 20 pixels too tall would
// start at -10 and is put at 0, so its top stays in reach.
TEST(ScreenPlacement, TheOuterFrameGoesToTheMiddleNeverAboveOrLeftOfTheScreen) {
    struct Case {
        const char* Name;
        QRect Screen;
        QSize Frame;
        QPoint Expected;
    };
    const Case cases[] = {
        // A 20-pixel title bar and 1-pixel borders around the main window's client area.
        {"framed main window", {0, 0, 1280, 800}, {293, 215}, {493, 292}},
        {"odd differences round down", {0, 0, 1280, 800}, {634, 467}, {323, 166}},
        {"a second screen to the right", {1280, 0, 1024, 768}, {472, 463}, {1556, 152}},
        {"taller than the screen", {0, 0, 640, 480}, {472, 500}, {84, 0}},
        {"wider than the screen", {0, 0, 640, 480}, {700, 400}, {0, 40}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CentredFramePosition(c.Screen, c.Frame), c.Expected) << c.Name;
    }
}

// A secondary window with a default button and another one, as the help and About windows have.
class ToolForm : public ::testing::Test {
protected:
    ToolForm() {
        other.setGeometry(10, 10, 100, 60);
        // Moved down so that the second button does not lie on top of the default one.
        SecondButton->move(0, 30);
        form.SetDefaultButton(DefaultButton);
    }
    // Runs even when an ASSERT has ended the test early, so no window stays visible or active into
    // the next test.
    void TearDown() override {
        form.hide();
        other.hide();
    }

    // The order of these members matters: the form is the parent of both buttons, and the spies
    // watch the buttons. Destruction runs backwards, so the spies are gone before the form deletes
    // its buttons.
    TToolForm form{QStringLiteral("Tool"), QSize(470, 442)};
    TButton* DefaultButton = new TButton(&form, "Default", {});
    TButton* SecondButton = new TButton(&form, "Second", {});
    QSignalSpy defaultClicks{DefaultButton, &QAbstractButton::clicked};
    QSignalSpy secondClicks{SecondButton, &QAbstractButton::clicked};
    QWidget other;
};

TEST_F(ToolForm, IsAFixedWindowAboveOthersWithOnlyACloseBox) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tool"));
    // Equal minimum and maximum sizes are what keeps the window from being resized.
    EXPECT_EQ(form.minimumSize(), QSize(470, 442));
    EXPECT_EQ(form.maximumSize(), QSize(470, 442));
    const Qt::WindowFlags flags = form.windowFlags();
    // The type must be masked out and compared as a whole. Qt::Tool shares bits with Qt::Dialog
    // and Qt::Popup, so a plain bit test would accept those as well.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ToolForm, FirstShowingCentresItWithoutAWindowManagersFrame) {
    // The premise of this test: no frame is expected around the form here, so the frame's size is
    // the form's own.
    EXPECT_TRUE(desktop::ExpectedFrameMargins(form).isNull());
    form.ShowInFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect screen = form.screen()->geometry();
    EXPECT_EQ(form.frameGeometry().topLeft(),
              CentredFramePosition(screen, form.frameGeometry().size()));
}

TEST_F(ToolForm, LaterShowingsKeepThePlaceAndBringItToTheFront) {
    // A place off the centre, so that centring the form again on a later showing would be noticed.
    const QPoint place = form.screen()->geometry().topLeft() + QPoint(17, 23);
    form.ShowInFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.move(place);
    // A move may take effect only after the window system has answered, so the test waits for it
    // before going on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry().topLeft() == place; }));

    // The other window takes the activation first; otherwise the form would still be active and
    // ShowInFront would have nothing to prove.
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form.ShowInFront();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.frameGeometry().topLeft(), place);

    // The same must hold when the form was hidden in between, not merely covered.
    form.hide();
    form.ShowInFront();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.frameGeometry().topLeft(), place);
}

TEST_F(ToolForm, ShowingAMinimisedWindowRestoresItInFront) {
    form.ShowInFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.showMinimized();
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Makes sure that the form really is minimised, as the checks after ShowInFront would
    // otherwise pass without any restoring.
    ASSERT_TRUE(form.isMinimized());

    form.ShowInFront();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_FALSE(form.isMinimized());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(ToolForm, AWindowHiddenWhileMinimisedComesBackRestored) {
    form.ShowInFront();
    form.showMinimized();
    // Qt keeps the minimised state of a hidden window, so just showing it again would bring it
    // back minimised.
    form.hide();
    form.ShowInFront();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_FALSE(form.isMinimized());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(ToolForm, EnterPressesTheFocusedButtonOrElseTheDefaultAndEscDoesNothing) {
    form.ShowInFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    SecondButton->setFocus();
    QTest::keyClick(SecondButton, Qt::Key_Return);
    // Return and the keypad's Enter are different key codes to Qt, so each is tried, here and on
    // the form below.
    QTest::keyClick(SecondButton, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(secondClicks.count(), 2);
    EXPECT_EQ(defaultClicks.count(), 0);

    // Takes the focus away from the second button, so that the keys fall to the default button.
    form.setFocus();
    QTest::keyClick(&form, Qt::Key_Return);
    QTest::keyClick(&form, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(defaultClicks.count(), 2);

    for (QWidget* focused : {static_cast<QWidget*>(&form), static_cast<QWidget*>(SecondButton)}) {
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
    }
    // Two clicks of each button from the Enter keys above make 4; Esc must add none, wherever the
    // focus is.
    EXPECT_EQ(defaultClicks.count() + secondClicks.count(), 4);
}

TEST_F(ToolForm, TheCloseBoxHidesItAndEndsNothing) {
    // The form is the only window shown in this test, so closing it would emit this signal if it
    // counted as a window that keeps the program running.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    form.ShowInFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(lastClosed.count(), 0);
    EXPECT_FALSE(form.testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_FALSE(form.testAttribute(Qt::WA_QuitOnClose));

    // Showing it once more proves that closing only hid the form and did not destroy it.
    form.ShowInFront();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
}

}  // namespace
}  // namespace kestrix::platform
