// SPDX-License-Identifier: MIT
#include "windows/help_window.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTest>

#include "platform/menu/application_hook.h"
#include "platform/menu/window_menu.h"
#include "tests/windows/pixels.h"
#include "tests/windows/window_access.h"
#include "tests/windows/window_helpers.h"
#include "windows/about_window.h"

namespace kestrix::windows {
namespace {

// Compares the help window with literal tables of its captions, connector lines, picture and
// buttons, then drives it by keys, clicks and a window-menu command together with the About
// window. Layout tests read geometry or grab the window without calling ShowInFront; tests that
// send input show the window first and wait until it is active. The fixture builds the About
// window before the help window, which takes a reference to it, and `controls` then gives access
// to the help window's parts. Tests of destruction order and of the window menu build their own
// pair of windows.
class HelpWindow : public ::testing::Test {
protected:
    HelpWindow() {
        // The About window is also the connection's context object, so the connection ends with it
        // and the lambda is not called after that window is gone.
        QObject::connect(&about, &TForm2::TerminateRequested, &about, [this] { ++terminated; });
    }

    // Runs even when a fatal assertion ends a test early, so a window left open by a failure is
    // hidden before the members are destroyed.
    void TearDown() override {
        help.hide();
        about.hide();
    }

    // Declared before the windows and so destroyed after them: the counter is still there for a
    // signal that arrives while the About window is being torn down.
    int terminated = 0;
    TForm2 about;
    TForm3 help{about};
    // Binds references to the help window's controls in its constructor, so it has to come after
    // `help`.
    const fixture::HelpAccess controls{help};
};

TEST_F(HelpWindow, TitleAndSize) {
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Kestrix Help"));
    // Minimum and maximum are equal, which fixes the window's size.
    EXPECT_EQ(help.minimumSize(), QSize(632, 446));
    EXPECT_EQ(help.maximumSize(), QSize(632, 446));
}

// The captions as designed, by label number: the box each was laid out in, its font, and the
// edge its connector line leaves from (or the one away from the buttons beside it).
struct ExpectedCaption {
    int Number;
    const char* Text;
    // Left, top, width and height. QRect's right edge is the last column inside, so caption 7 ends
    // at 332 + 194 - 1 = 525.
    QRect Bounds;
    // Stored as a positive number; the font holds it negated, which in a Windows font description
    // means the height of the characters without internal leading.
    int CharacterHeight;
    bool Bold;
    const char* Face;
    bool AnsiCharSet;
    // True where the right edge must stay put when the label is narrower than its box; otherwise
    // the left edge does.
    bool AnchoredRight;
};

const ExpectedCaption Captions[] = {
    {1, "Exit", {436, 134, 31, 20}, 16, true, "MS Sans Serif", false, false},
    {2, "Show/Hide Keypad", {4, 174, 151, 20}, 16, true, "MS Sans Serif", false, false},
    {3, "Menu", {161, 128, 45, 20}, 16, true, "MS Sans Serif", false, false},
    {4, "Minimize", {376, 98, 70, 20}, 16, true, "MS Sans Serif", false, false},
    {5, "Keypad", {500, 314, 60, 20}, 16, true, "MS Sans Serif", false, false},
    {6, "Data Display", {336, 42, 103, 20}, 16, true, "MS Sans Serif", false, false},
    {7,
     "(Right Mouse Click Shows Menu)",
     {332, 62, 194, 16},
     13,
     false,
     "MS Sans Serif",
     false,
     true},
    {8, "Copy Value to Clipboard", {4, 266, 137, 13}, 11, true, "MS Sans Serif", false, true},
    {9, "Paste Value from Clipboard", {4, 310, 154, 13}, 11, true, "MS Sans Serif", false, false},
    {10, "Memory Buttons", {28, 350, 91, 13}, 11, true, "MS Sans Serif", false, true},
    {11,
     "(Also works with Mouse Wheel)",
     {4, 194, 148, 13},
     9,
     false,
     "MS Sans Serif",
     true,
     false},
    {12,
     "Pindle's Kestrix can be operated entirely with the keyboard by using quick key "
     "shortcuts.  By rolling up the screen, keypad efficiency is maximized.  And like a real "
     "calculator it can never be obstructed by other windows.",
     {16, 20, 281, 97},
     13,
     false,
     "Arial",
     true,
     false},
};

TEST_F(HelpWindow, CaptionsStandInTheirBoxesWithTheirTextsAndFonts) {
    for (const ExpectedCaption& expected : Captions) {
        SCOPED_TRACE("Label" + std::to_string(expected.Number));
        const platform::TLabel* label = controls.Label(expected.Number);
        // Fatal, because the lines below dereference the label.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Caption(), expected.Text);
        EXPECT_EQ(label->Font().Face, expected.Face);
        EXPECT_EQ(label->Font().Height, -expected.CharacterHeight);
        EXPECT_EQ(label->Font().Weight, expected.Bold ? 700 : 400);
        EXPECT_EQ(label->Font().CharSet, expected.AnsiCharSet ? platform::gdi::ANSI_CHARSET
                                                              : platform::gdi::DEFAULT_CHARSET);
        // Only the introduction is broken into several lines; the other captions each stay on one.
        EXPECT_EQ(label->WordWrap(), expected.Number == 12);
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
        // In the stand-in face the layout was made for, every caption fits in its box and
        // keeps its anchored edge there; the introduction holds its box exactly.
        if (expected.Number == 12) {
            EXPECT_EQ(label->geometry(), expected.Bounds);
        } else {
            EXPECT_TRUE(expected.Bounds.contains(label->geometry()))
                << label->width() << "x" << label->height() << " at " << label->x() << ","
                << label->y();
            // Caption 10 is anchored right, so its last column must be 28 + 91 - 1 = 118 however
            // narrow its text is; caption 9 must start at column 4.
            EXPECT_EQ(expected.AnchoredRight ? label->geometry().right() : label->x(),
                      expected.AnchoredRight ? expected.Bounds.right() : expected.Bounds.left());
        }
    }
}

// Which pixels of the window each connector line draws.
struct LinePixels {
    int Number;
    bool Vertical;
    int At;  // the column or row
    // First pixel along the line: a row when the line is vertical, a column when it is horizontal.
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

        // Painting the line by itself keeps captions and crossing lines out of the image, so each
        // opaque pixel belongs to this line.
        const QImage image = testing::PaintedAlone(*line);
        std::vector<QPoint> drawn;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == qRgba(0, 0, 0, 255)) {
                    // Moves the pixel from the line's own coordinates to its parent's, which the
                    // table uses.
                    drawn.push_back(line->pos() + QPoint(x, y));
                } else {
                    // A pixel is either fully black or untouched; a half-transparent one, as
                    // antialiasing would leave, fails here.
                    EXPECT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
                }
            }
        }
        std::vector<QPoint> wanted;
        // Both ends count: Line1 runs from row 152 to row 192, which is 41 pixels.
        for (int i = want.From; i <= want.To; ++i) {
            wanted.push_back(want.Vertical ? QPoint(want.At, i) : QPoint(i, want.At));
        }
        // QPoint has no ordering of its own, so both lists are sorted by row and then column.
        // Comparing them then catches missing, extra and displaced pixels alike.
        std::ranges::sort(drawn, [](QPoint a, QPoint b) {
            return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
        });
        std::ranges::sort(wanted, [](QPoint a, QPoint b) {
            return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
        });
        EXPECT_EQ(drawn, wanted);
    }
    // The lines are numbered 1 to 6 and 11 to 15; the gap between them and the numbers just
    // outside give null.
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
    // The caption's box starts at row 134 and is 20 high, so it covers rows 134 to 153. The line
    // starts at row 152 and first shows at row 154.
    EXPECT_EQ(window.pixel(448, 154), black);
    // The two-piece connectors turn their corners without a gap.
    EXPECT_EQ(window.pixel(88, 228), black);
    // Line13 comes down column 88 to row 228 and Line2 leaves along row 228 from column 88, so
    // both include the corner pixel.
    EXPECT_EQ(window.pixel(88, 227), black);
    EXPECT_EQ(window.pixel(89, 228), black);
    // The lower corner works the same way: Line15 starts at row 294 in column 88, where Line3
    // begins.
    EXPECT_EQ(window.pixel(88, 294), black);
    EXPECT_EQ(window.pixel(88, 295), black);
    EXPECT_EQ(window.pixel(89, 294), black);
    // Background around the introduction, which sits on the window's colour.
    EXPECT_EQ(window.pixel(5, 5), background);
    // This point is inside the introduction's box, which spans rows 20 to 116, so the label must
    // let the window's colour show.
    EXPECT_EQ(window.pixel(20, 110), background);
}

TEST_F(HelpWindow, PictureIsCentredInItsControlAndFetchedWhenFirstPainted) {
    EXPECT_EQ(controls.Image1.geometry(), QRect(160, 172, 313, 233));
    // Has to be checked before the grab, since grabbing paints the control and so loads the
    // picture.
    EXPECT_FALSE(controls.Image1.PictureLoaded());
    const QImage window = help.grab().toImage();
    EXPECT_TRUE(controls.Image1.PictureLoaded());
    const QImage& picture = controls.Image1.Picture();
    ASSERT_EQ(picture.size(), QSize(297, 224));
    // The spare space is halved and rounded down: (313 - 297) / 2 = 8 and (233 - 224) / 2 = 4,
    // added to the control's corner at (160, 172).
    EXPECT_EQ(controls.Image1.pos() + controls.Image1.PictureOrigin(), QPoint(168, 176));
    // A corner of the picture where no line or caption lies.
    EXPECT_EQ(window.pixel(168 + 296, 176 + 223), picture.pixel(296, 223));
    EXPECT_EQ(window.pixel(168, 176 + 223), picture.pixel(0, 223));
}

TEST_F(HelpWindow, ButtonsAndTheirOrder) {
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
    // Tab therefore leads from Close Help to About, the route the keyboard test takes.
    EXPECT_EQ(controls.Button1.nextInFocusChain(), &controls.Button2);
    EXPECT_EQ(testing::FamilyOf(controls.Button1.Font()), QStringLiteral("Liberation Sans"));
}

TEST_F(HelpWindow, EnterPressesCloseHelpUnlessAboutHasTheFocus) {
    help.ShowInFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
    // Goes to whichever control has the focus, here Close Help, so the About window must stay
    // hidden.
    QTest::keyClick(help.focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(help.isVisible());
    EXPECT_FALSE(about.isVisible());

    help.ShowInFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
    ASSERT_TRUE(fixture::TabTo(help, controls.Button2));
    // The keypad's Enter is a different key code from Return and carries its own modifier; pressed
    // on the focused About button, it must not fall through to the default button.
    QTest::keyClick(help.focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(help.isVisible());
    EXPECT_TRUE(about.isVisible());
    // Neither closing the help nor opening About from it may ask the application to terminate.
    EXPECT_EQ(terminated, 0);
}

TEST_F(HelpWindow, AboutWithTheAboutWindowOpenHidesOnlyTheHelp) {
    about.ShowInFront();
    // Shown second so that the help is the active window although About is already open.
    help.ShowInFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
    fixture::ClickOn(help, controls.Button2);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&about));
    EXPECT_FALSE(help.isVisible());
    EXPECT_TRUE(about.isVisible());

    help.ShowInFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
    // Close Help with About still open: only the help goes away.
    fixture::ClickOn(help, controls.Button1);
    EXPECT_FALSE(help.isVisible());
    EXPECT_TRUE(about.isVisible());
}

}  // namespace
}  // namespace kestrix::windows

namespace kestrix::windows {
namespace {

// Records the order in which watched windows are hidden.
class HideLog final : public QObject {
public:
    // Window titles in the order the hide events arrive, copied so that they outlive the windows.
    std::vector<QString> Hidden;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            // The cast relies on the filter being installed on widgets only.
            Hidden.push_back(static_cast<QWidget*>(watched)->windowTitle());
        }
        // Lets the event continue to the window, so watching does not change how it hides.
        return false;
    }
};

TEST(SecondaryWindows, EachIsHiddenAsItsDestructionBegins) {
    // Declared first so that it outlives both windows, even if a failed assertion leaves the test
    // early.
    HideLog log;
    auto about = std::make_unique<TForm2>();
    auto help = std::make_unique<TForm3>(*about);
    about->ShowInFront();
    help->ShowInFront();
    // Both windows must really be on the screen, as a window that is already hidden would send no
    // hide event.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help.get()));
    about->installEventFilter(&log);
    help->installEventFilter(&log);

    // The help goes first because it was built on a reference to the About window.
    help.reset();
    about.reset();
    // Exact equality also fails if a window reports being hidden twice.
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
    // Brings the entries' enabled states up to date with the window before they are read.
    menu.UpdateSystemEntries();
    std::vector<std::string> states;
    for (const platform::MenuEntry& entry : menu.SystemMenu().Entries()) {
        if (!entry.IsSeparator()) {
            // Drops the shortcut after the tab and the mnemonic marks: "&Close\tAlt+F4" would
            // become "Close".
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    platform::PostSysCommand(help, platform::SC_CLOSE);
    // The command is posted rather than carried out on the spot, so the test runs the event loop
    // until the window is hidden or the wait times out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !help.isVisible(); }));
}

}  // namespace
}  // namespace kestrix::windows
