// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <string>
#include <vector>

#include "tests/ui/window/window_fixture.h"

namespace kestrix::ui {
namespace {

using fixture::WindowFixture;

class MainWindowRoll : public ::testing::Test, public WindowFixture {
protected:
    void SetUp() override {
        form.show();
        QCoreApplication::processEvents();
        // Drops whatever was logged while the window was built and shown, so the tests see only
        // the sounds of their own input.
        log.clear();
    }
};

TEST_F(MainWindowRoll, EscRollsUpToTheStripAndTheRollButtonRollsDownAgain) {
    const QPoint topLeft = form.pos();
    QTest::keyClick(&form, Qt::Key_Escape);
    // The key is delivered directly and the run ends before the call returns, so the final height
    // can be checked at once.
    EXPECT_EQ(form.height(), 46);
    EXPECT_EQ(form.width(), 291);
    EXPECT_EQ(form.pos(), topLeft);
    QTest::mouseClick(form.SpeedButton(21), Qt::LeftButton);
    EXPECT_EQ(form.height(), 194);
    EXPECT_EQ(form.pos(), topLeft);
    EXPECT_EQ(log, (std::vector<std::string>{"RAIR", "RAIR"}));
    EXPECT_FALSE(fixture::FormAccess::RollBusy(form));
}

TEST_F(MainWindowRoll, WheelNotchesRollAndTwoAtOnceRunTwice) {
    const QPoint at(100, 100);
    QTest::keyClick(&form, Qt::Key_Escape);
    ASSERT_EQ(form.height(), 46);
    log.clear();
    // -240 is two notches down: the first run goes from 46 to 194, the second sets 194 once more,
    // and each plays its cue.
    QWheelEvent down(at, form.mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&form, &down);
    EXPECT_EQ(form.height(), 194);
    EXPECT_EQ(log, (std::vector<std::string>{"RAIR", "RAIR"}));
    QWheelEvent up(at, form.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&form, &up);
    EXPECT_EQ(form.height(), 46);
}

TEST_F(MainWindowRoll, KeysTypedDuringARunAreHandledAfterIt) {
    // Posted, so it is already waiting in the queue when Esc, delivered directly, starts the run.
    // The queue takes ownership of the event, which is why it is created with new.
    QCoreApplication::postEvent(
        &form, new QKeyEvent(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7")));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(Display(), "0") << "not during the run";
    QCoreApplication::processEvents();
    EXPECT_EQ(Display(), "7");
    // The roll's sound comes first although the 7 was posted before Esc.
    EXPECT_EQ(log, (std::vector<std::string>{"RAIR", "RCLICK"}));
}

}  // namespace
}  // namespace kestrix::ui
