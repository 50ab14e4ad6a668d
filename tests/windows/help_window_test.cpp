// SPDX-License-Identifier: MIT
#include "windows/help_window.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QScreen>

#include "platform/menu/application_hook.h"
#include "platform/menu/window_menu.h"
#include "tests/windows/pixels.h"
#include "tests/windows/window_access.h"
#include "tests/windows/window_helpers.h"
#include "windows/about_window.h"

namespace kestrix::windows {
namespace {

using testing::PressKey;
using testing::Settle;

class HelpWindow : public ::testing::Test {
protected:
    HelpWindow() {
        QObject::connect(&about, &TForm2::TerminateRequested, &about, [this] { ++terminated; });
    }

    void TearDown() override {
        help.hide();
        about.hide();
    }

    int terminated = 0;
    TForm2 about;
    TForm3 help{about};
    const fixture::HelpAccess controls{help};
};

TEST_F(HelpWindow, IsAFixedToolWindowAboveOthers) {
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Kestrix Help"));
    EXPECT_EQ(help.minimumSize(), QSize(632, 446));
    EXPECT_EQ(help.maximumSize(), QSize(632, 446));
    const Qt::WindowFlags flags = help.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(help.isVisible());
}

TEST_F(HelpWindow, CaptionsStandInTheirBoxesWithTheirTextsAndFonts) {
    for (const HelpLabel& row : HelpLabels) {
        SCOPED_TRACE("Label" + std::to_string(row.Number));
        const platform::TLabel* label = controls.Label(row.Number);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Caption(), row.Text);
        EXPECT_EQ(label->Font().Face, row.Face);
        EXPECT_EQ(label->Font().Height, -row.CharacterHeight);
        EXPECT_EQ(label->Font().Weight, row.Bold ? 700 : 400);
        EXPECT_EQ(label->Font().CharSet,
                  row.AnsiCharSet ? platform::gdi::ANSI_CHARSET : platform::gdi::DEFAULT_CHARSET);
        EXPECT_EQ(label->WordWrap(), row.Number == 12);
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
        // In the stand-in face the layout was made for, every caption fits in its box and
        // keeps its anchored edge there; the introduction holds its box exactly.
        if (row.Number == 12) {
            EXPECT_EQ(label->geometry(), row.Bounds);
        } else {
            EXPECT_TRUE(row.Bounds.contains(label->geometry()))
                << label->width() << "x" << label->height() << " at " << label->x() << ","
                << label->y();
            EXPECT_EQ(row.Anchor == AnchorRight ? label->geometry().right() : label->x(),
                      row.Anchor == AnchorRight ? row.Bounds.right() : row.Bounds.left());
        }
    }
}

TEST_F(HelpWindow, CaptionTextsAreTheWindowsOwn) {
    const std::vector<std::string> expected = {
        "Exit",
        "Show/Hide Keypad",
        "Menu",
        "Minimize",
        "Keypad",
        "Data Display",
        "(Right Mouse Click Shows Menu)",
        "Copy Value to Clipboard",
        "Paste Value from Clipboard",
        "Memory Buttons",
        "(Also works with Mouse Wheel)",
        "Pindle's Kestrix can be operated entirely with the keyboard by using quick key "
        "shortcuts.  By rolling up the screen, keypad efficiency is maximized.  And like a real "
        "calculator it can never be obstructed by other windows.",
    };
    for (int number = 1; number <= 12; ++number) {
        EXPECT_EQ(controls.Label(number)->Caption(),
                  expected.at(static_cast<std::size_t>(number - 1)));
    }
}

// Which pixels of the window each connector line draws.
struct LinePixels {
    int Number;
    bool Vertical;
    int At;  // the column or row
    int From;
    int To;  // last pixel, included
};

TEST_F(HelpWindow, EachLineDrawsExactlyItsPixels) {
    const std::vector<LinePixels> expected = {
        {1, true, 448, 152, 192},   {4, true, 404, 120, 188},  {14, true, 180, 148, 188},
        {6, true, 348, 80, 228},    {13, true, 88, 212, 228},  {2, false, 228, 88, 176},
        {12, false, 272, 144, 188}, {15, true, 88, 294, 310},  {3, false, 294, 88, 198},
        {11, false, 356, 120, 192}, {5, false, 324, 344, 496},
    };
    for (const LinePixels& want : expected) {
        SCOPED_TRACE("Line" + std::to_string(want.Number));
        TLine* line = controls.Line(want.Number);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->LineColor(), QColor(Qt::black));
        EXPECT_EQ(line->ArrowColor(), QColor(Qt::black));
        EXPECT_EQ(line->LineWidth(), 1);
        EXPECT_FALSE(line->Arrow1() || line->Arrow2());
        EXPECT_EQ(line->ArrowFactor(), 3);

        const QImage image = testing::PaintedAlone(*line);
        std::vector<QPoint> drawn;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == qRgba(0, 0, 0, 255)) {
                    drawn.push_back(line->pos() + QPoint(x, y));
                } else {
                    EXPECT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
                }
            }
        }
        std::vector<QPoint> wanted;
        for (int i = want.From; i <= want.To; ++i) {
            wanted.push_back(want.Vertical ? QPoint(want.At, i) : QPoint(i, want.At));
        }
        std::ranges::sort(drawn, [](QPoint a, QPoint b) {
            return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
        });
        std::ranges::sort(wanted, [](QPoint a, QPoint b) {
            return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
        });
        EXPECT_EQ(drawn, wanted);
    }
    for (int unused : {0, 7, 8, 9, 10, 16}) {
        EXPECT_EQ(controls.Line(unused), nullptr);
    }
}

TEST_F(HelpWindow, CaptionsLieOverTheLinesAndTheLinesMeet) {
    const QImage window = help.grab().toImage();
    const QRgb background = qRgb(245, 254, 197);
    const QRgb black = qRgb(0, 0, 0);
    // "Exit" hides the top two rows of its line.
    EXPECT_EQ(window.pixel(448, 152), background);
    EXPECT_EQ(window.pixel(448, 153), background);
    EXPECT_EQ(window.pixel(448, 154), black);
    // The two-piece connectors turn their corners without a gap.
    EXPECT_EQ(window.pixel(88, 228), black);
    EXPECT_EQ(window.pixel(88, 227), black);
    EXPECT_EQ(window.pixel(89, 228), black);
    EXPECT_EQ(window.pixel(88, 294), black);
    EXPECT_EQ(window.pixel(88, 295), black);
    EXPECT_EQ(window.pixel(89, 294), black);
    // Background around the introduction, which sits on the window's colour.
    EXPECT_EQ(window.pixel(5, 5), background);
    EXPECT_EQ(window.pixel(20, 110), background);
}

TEST_F(HelpWindow, PictureIsCentredInItsControlAndFetchedWhenFirstPainted) {
    EXPECT_EQ(controls.Image1.geometry(), QRect(160, 172, 313, 233));
    EXPECT_FALSE(controls.Image1.PictureLoaded());
    const QImage window = help.grab().toImage();
    EXPECT_TRUE(controls.Image1.PictureLoaded());
    const QImage& picture = controls.Image1.Picture();
    ASSERT_EQ(picture.size(), QSize(297, 224));
    EXPECT_EQ(controls.Image1.pos() + controls.Image1.PictureOrigin(), QPoint(168, 176));
    // A corner of the picture where no line or caption lies.
    EXPECT_EQ(window.pixel(168 + 296, 176 + 223), picture.pixel(296, 223));
    EXPECT_EQ(window.pixel(168, 176 + 223), picture.pixel(0, 223));
}

TEST_F(HelpWindow, ButtonsAndTheirOrder) {
    ASSERT_EQ(HelpButtons.size(), 2U);
    const std::vector<const platform::TButton*> buttons = {&controls.Button1, &controls.Button2};
    const std::vector<std::string> captions = {"Close Help", "About"};
    const std::vector<QRect> bounds = {{536, 12, 87, 25}, {536, 40, 87, 25}};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->Caption(), captions[i]);
        EXPECT_EQ(buttons[i]->text().toStdString(), captions[i]);
        EXPECT_EQ(buttons[i]->geometry(), bounds[i]);
        EXPECT_EQ(buttons[i]->Font().Face, "MS Sans Serif");
        EXPECT_EQ(buttons[i]->Font().Height, -11);
        EXPECT_EQ(buttons[i]->Font().Weight, 400);
    }
    EXPECT_EQ(help.DefaultButton(), &controls.Button1);
    EXPECT_TRUE(controls.Button1.isDefault());
    EXPECT_FALSE(controls.Button2.isDefault());
    EXPECT_EQ(help.focusWidget(), &controls.Button1);
    EXPECT_EQ(controls.Button1.nextInFocusChain(), &controls.Button2);
    EXPECT_EQ(testing::FamilyOf(controls.Button1.Font()), QStringLiteral("Liberation Sans"));
}

TEST_F(HelpWindow, EnterPressesCloseHelpUnlessAboutHasTheFocusAndEscDoesNothing) {
    help.ShowInFront();
    Settle();
    PressKey(help, Qt::Key_Escape);
    EXPECT_TRUE(help.isVisible());

    PressKey(help, Qt::Key_Return);
    EXPECT_FALSE(help.isVisible());
    EXPECT_FALSE(about.isVisible());

    help.ShowInFront();
    Settle();
    ASSERT_TRUE(fixture::TabTo(help, controls.Button2));
    PressKey(help, Qt::Key_Enter);
    EXPECT_FALSE(help.isVisible());
    EXPECT_TRUE(about.isVisible());
    EXPECT_EQ(terminated, 0);
}

TEST_F(HelpWindow, EnterWithNoButtonFocusedPressesTheDefault) {
    help.ShowInFront();
    Settle();
    help.setFocus();
    PressKey(help, Qt::Key_Return);
    EXPECT_FALSE(help.isVisible());
}

TEST_F(HelpWindow, AboutWithTheAboutWindowOpenHidesOnlyTheHelp) {
    about.ShowInFront();
    help.ShowInFront();
    Settle();
    fixture::ClickOn(help, controls.Button2);
    Settle();
    EXPECT_FALSE(help.isVisible());
    EXPECT_TRUE(about.isVisible());
    EXPECT_TRUE(about.isActiveWindow());

    help.ShowInFront();
    Settle();
    fixture::ClickOn(help, controls.Button1);
    EXPECT_FALSE(help.isVisible());
    EXPECT_TRUE(about.isVisible());
}

TEST_F(HelpWindow, FirstShowingCentresLaterOnesKeepThePlace) {
    const QRect screen = help.screen()->geometry();
    help.ShowInFront();
    Settle();
    const QRect frame = help.frameGeometry();
    EXPECT_EQ(frame.left() - screen.left(), std::max(0, (screen.width() - frame.width()) / 2));
    EXPECT_EQ(frame.top() - screen.top(), std::max(0, (screen.height() - frame.height()) / 2));

    help.move(screen.topLeft() + QPoint(17, 23));
    Settle();
    help.hide();
    help.ShowInFront();
    Settle();
    EXPECT_EQ(help.frameGeometry().topLeft(), screen.topLeft() + QPoint(17, 23));
}

TEST_F(HelpWindow, TheCloseBoxHidesAndEndsNothing) {
    int lastClosed = 0;
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &help, [&] { ++lastClosed; });
    help.ShowInFront();
    Settle();
    EXPECT_TRUE(help.close());
    Settle();
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(lastClosed, 0);
    EXPECT_FALSE(help.testAttribute(Qt::WA_DeleteOnClose));
}

}  // namespace
}  // namespace kestrix::windows

namespace kestrix::windows {
namespace {

// Records the order in which watched windows are hidden.
class HideLog final : public QObject {
public:
    std::vector<QString> Hidden;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            Hidden.push_back(static_cast<QWidget*>(watched)->windowTitle());
        }
        return false;
    }
};

TEST(SecondaryWindows, EachIsHiddenAsItsDestructionBegins) {
    HideLog log;
    auto about = std::make_unique<TForm2>();
    auto help = std::make_unique<TForm3>(*about);
    about->ShowInFront();
    help->ShowInFront();
    testing::Settle();
    about->installEventFilter(&log);
    help->installEventFilter(&log);

    help.reset();
    about.reset();
    EXPECT_EQ(log.Hidden, (std::vector<QString>{QStringLiteral("Kestrix Help"),
                                                QStringLiteral("About Ombrel")}));
}

}  // namespace
}  // namespace kestrix::windows

namespace kestrix::windows {
namespace {

// The window system's entries of a window's own menu, "(Name)" where greyed.
std::vector<std::string> WindowMenuStates(QWidget& window) {
    platform::WindowMenu& menu = platform::AttachWindowMenu(window);
    menu.UpdateSystemEntries();
    std::vector<std::string> states;
    for (const platform::MenuEntry& entry : menu.SystemMenu().Entries()) {
        if (!entry.IsSeparator()) {
            const std::string text = entry.Text.section('\t', 0, 0).remove('&').toStdString();
            states.push_back(entry.IsEnabled() ? text : "(" + text + ")");
        }
    }
    return states;
}

TEST(SecondaryWindows, HaveAWindowMenuThatMovesAndCloses) {
    TForm2 about;
    TForm3 help(about);
    const std::vector<std::string> expected = {"(Restore)",  "Move",       "(Size)",
                                               "(Minimize)", "(Maximize)", "Close"};
    EXPECT_EQ(WindowMenuStates(about), expected);
    EXPECT_EQ(WindowMenuStates(help), expected);

    help.ShowInFront();
    testing::Settle();
    platform::PostSysCommand(help, platform::SC_CLOSE);
    testing::Settle();
    EXPECT_FALSE(help.isVisible());
}

}  // namespace
}  // namespace kestrix::windows
