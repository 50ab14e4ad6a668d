// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>

#include "desktop/x11/window_frame.h"
#include "platform/controls/screen_placement.h"
#include "platform/controls/t_tool_form.h"

namespace kestrix::platform {
namespace {

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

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

class ToolForm : public ::testing::Test {
protected:
    TToolForm form{QStringLiteral("Tool"), QSize(470, 442)};
    QWidget other;
};

TEST_F(ToolForm, FirstShowingCentresItWithoutAWindowManagersFrame) {
    EXPECT_TRUE(desktop::ExpectedFrameMargins(form).isNull());
    form.ShowInFront();
    Settle();
    const QRect screen = form.screen()->geometry();
    EXPECT_EQ(form.frameGeometry().topLeft(),
              CentredFramePosition(screen, form.frameGeometry().size()));
}

TEST_F(ToolForm, ShowingAMinimisedWindowRestoresItInFront) {
    form.ShowInFront();
    Settle();
    form.showMinimized();
    other.show();
    other.activateWindow();
    Settle();
    ASSERT_TRUE(form.isMinimized());

    form.ShowInFront();
    Settle();
    EXPECT_FALSE(form.isMinimized());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isActiveWindow());
}

TEST_F(ToolForm, AWindowHiddenWhileMinimisedComesBackRestored) {
    form.ShowInFront();
    form.showMinimized();
    form.hide();
    Settle();
    form.ShowInFront();
    Settle();
    EXPECT_FALSE(form.isMinimized());
    EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace kestrix::platform
