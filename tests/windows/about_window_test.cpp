// SPDX-License-Identifier: MIT
#include "windows/about_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QExposeEvent>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include "resources/main_icon.h"
#include "resources/window_resources.h"
#include "tests/windows/window_access.h"
#include "tests/windows/window_helpers.h"

namespace kestrix::windows {
namespace {

// Tests the About window's layout, its agreement text and how it handles focus and activation. The
// behaviour tests bring the window to the front, send keys, clicks or hand-made expose events, and
// then watch the focus, the active window, visibility and the number of termination requests. Much
// turns on one rule: a repaint of the window's own surface gives the focus back to the agreement
// and activates the window, while a repaint of its text or buttons alone does not. Each test
// starts with a fresh window.
class AboutWindow : public ::testing::Test {
protected:
    AboutWindow() {
        // The request is only counted, so declining does not end the test program and can be
        // followed by further steps.
        QObject::connect(&about, &TForm2::TerminateRequested, &about, [this] { ++terminated; });
    }

    void TearDown() override {
        // TearDown also runs after a failed ASSERT, so both windows are hidden however the test
        // ended.
        about.hide();
        other.hide();
    }

    // Brings the window to the front and waits until it is shown, repainted once (which gives
    // the agreement the focus) and active.
    [[nodiscard]] bool ShowInFront() {
        about.ShowInFront();
        // Both waits run the event loop. The second is skipped if the window is not exposed in
        // time.
        return QTest::qWaitForWindowExposed(&about) && QTest::qWaitForWindowActive(&about);
    }

    // The window system asking the About window to repaint part of itself.
    void Expose(const QRegion& region = QRegion(0, 0, 50, 50)) {
        // The event goes to the native window's QWindow, which exists only once the window has
        // been shown, so ShowInFront() has to come first. sendEvent() delivers at once, so focus
        // can be checked straight after. The default region lies within the banner and therefore
        // counts as a repaint of the window itself.
        QExposeEvent expose(region);
        QApplication::sendEvent(about.windowHandle(), &expose);
    }

    int terminated = 0;
    TForm2 about;
    // Refers to the window above, so it must be declared after it.
    const fixture::AboutAccess controls{about};
    // A plain second window, used to take the activation away from the About window.
    QWidget other;
};

TEST_F(AboutWindow, TitleAndSizeOnTheButtonFace) {
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Ombrel"));
    EXPECT_EQ(about.minimumSize(), QSize(470, 442));
    EXPECT_EQ(about.maximumSize(), QSize(470, 442));
    EXPECT_EQ(about.palette().color(QPalette::Window), about.palette().color(QPalette::Button));
}

struct StaticLine {
    const platform::TStaticText* Control;
    QRect Bounds;
    // A number stored on the control; the lines refuse the focus, so Tab does not stop at them.
    int TabOrder;
};

TEST_F(AboutWindow, TheLinesBesideTheIcon) {
    // The index does not follow the position on screen: StaticTexts[3] at row 172 stands above
    // StaticTexts[2] at row 196. Neighbouring bounds may overlap, as with 156 + 20 = 176 against
    // the next line's 172.
    const std::vector<StaticLine> lines = {
        {controls.StaticTexts[0], {132, 140, 181, 20}, 1},
        {controls.StaticTexts[1], {132, 156, 248, 20}, 2},
        {controls.StaticTexts[2], {132, 196, 263, 20}, 3},
        {controls.StaticTexts[3], {132, 172, 258, 20}, 4},
        {controls.StaticTexts[4], {132, 212, 178, 20}, 7},
    };
    for (const StaticLine& line : lines) {
        SCOPED_TRACE(line.Control->Caption());
        EXPECT_EQ(line.Control->geometry(), line.Bounds);
        EXPECT_EQ(line.Control->TabOrder(), line.TabOrder);
        EXPECT_EQ(line.Control->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(line.Control->Font().Face, "Verdana");
        EXPECT_EQ(line.Control->Font().Height, -13);
        EXPECT_EQ(line.Control->Font().Weight, 400);
        EXPECT_EQ(line.Control->Font().CharSet, platform::gdi::ANSI_CHARSET);
        const QSize text = line.Control->TextExtent();
        // The text is measured with the font actually in use, so a caption or font that outgrows
        // its bounds fails here.
        EXPECT_LE(text.width(), line.Bounds.width());
        EXPECT_LE(text.height(), line.Bounds.height());
    }
    EXPECT_EQ(controls.StaticTexts[0]->Caption(), "Ombrel: Kestrix");
    const auto matches = [](const platform::TStaticText* text, const QString& pattern) {
        return QRegularExpression(pattern).match(QString::fromLatin1(text->Caption())).hasMatch();
    };
    EXPECT_TRUE(matches(controls.StaticTexts[1], QStringLiteral(R"(\b1\.2\b.*\b2643\b)")));
    EXPECT_TRUE(matches(controls.StaticTexts[3], QStringLiteral(R"(\bFreeware\b)")));
    // Accepts a single year or a range of years, followed by a space and the start of a name, so a
    // new year does not break the test.
    EXPECT_TRUE(matches(controls.StaticTexts[2],
                        QStringLiteral(R"(^Copyright \x{A9} [0-9]{4}(-[0-9]{4})? \S)")));
    EXPECT_TRUE(matches(controls.StaticTexts[4], QStringLiteral(R"(^\S+@\S+\.\S+$)")));
}

TEST_F(AboutWindow, BannerIconAndButtons) {
    // The left edge is at -4, outside the window, which shifts the picture four columns to the
    // left.
    EXPECT_EQ(controls.Image1.geometry(), QRect(-4, 0, 481, 133));
    EXPECT_FALSE(controls.Image1.Center());
    // Asked before this test first calls Picture(), which then returns the full-size image.
    EXPECT_FALSE(controls.Image1.PictureLoaded());
    EXPECT_EQ(controls.Image1.Picture().size(), QSize(478, 128));
    EXPECT_EQ(controls.Image1.Picture().format(), QImage::Format_RGB888);

    EXPECT_EQ(controls.Image2.geometry(), QRect(36, 152, 64, 64));
    const QImage icon = resources::MainIcon().pixmap(64, 64).toImage();
    const QImage& shown = controls.Image2.Picture();
    ASSERT_EQ(shown.size(), QSize(64, 64));
    EXPECT_EQ(shown.pixel(32, 20), icon.pixel(32, 20));

    EXPECT_EQ(controls.OKButton1.Caption(), "Yes I Agree. [OK]");
    EXPECT_EQ(controls.OKButton1.geometry(), QRect(164, 412, 301, 29));
    EXPECT_EQ(controls.OKButton1.Font().Weight, 700);
    EXPECT_EQ(controls.OKButton1.Font().Height, -11);
    // Font() is the font as requested, font() the one Qt draws with; the weight of 700 must carry
    // over to the second.
    EXPECT_TRUE(controls.OKButton1.font().bold());
    EXPECT_EQ(controls.Button1.Caption(), "No. I Don't Agree.");
    EXPECT_EQ(controls.Button1.geometry(), QRect(8, 412, 153, 29));
    EXPECT_EQ(controls.Button1.Font().Weight, 400);
    // Being the default button does not let Enter in the agreement accept; a later test holds
    // that.
    EXPECT_EQ(about.DefaultButton(), &controls.OKButton1);
    EXPECT_TRUE(controls.OKButton1.isDefault());
    EXPECT_FALSE(controls.Button1.isDefault());
}

TEST_F(AboutWindow, TheIconShowsTheFaceThroughItsTransparentMargin) {
    const QImage icon = resources::MainIcon().pixmap(64, 64).toImage();
    // These two are preconditions: without a transparent margin and an opaque middle, the
    // comparisons below would prove nothing.
    ASSERT_EQ(qAlpha(icon.pixel(0, 32)), 0) << "the icon's left margin is transparent";
    ASSERT_EQ(qAlpha(icon.pixel(32, 20)), 255);
    const QImage window = about.grab().toImage();
    const QRgb face = about.palette().color(QPalette::Window).rgb();
    // The points are relative to the icon's corner at (36, 152), so (63, 63) is window pixel (99,
    // 215), the icon's last.
    for (const QPoint margin : {QPoint(0, 32), QPoint(5, 0), QPoint(63, 63)}) {
        EXPECT_EQ(window.pixel(QPoint(36, 152) + margin), face) << margin.x() << "," << margin.y();
    }
    EXPECT_EQ(window.pixel(36 + 32, 152 + 20), icon.pixel(32, 20));
}

TEST_F(AboutWindow, TheBannerIsCutByTheWindowEdges) {
    const QImage window = about.grab().toImage();
    const QImage& banner = controls.Image1.Picture();
    // With the banner at -4, window column 0 shows banner column 4, and the last column, 469,
    // shows 473. Row 127 is the last of the banner's 128 rows.
    EXPECT_EQ(window.pixel(0, 10), banner.pixel(4, 10));
    EXPECT_EQ(window.pixel(469, 127), banner.pixel(473, 127));
}

TEST_F(AboutWindow, TheAgreementMemo) {
    const platform::TMemo& memo = controls.Memo1;
    // The agreement is not in the memo until the window is shown, so this check must come before
    // ShowInFront().
    EXPECT_TRUE(memo.document()->isEmpty());
    ASSERT_TRUE(ShowInFront());
    EXPECT_EQ(memo.geometry(), QRect(4, 236, 465, 169));
    EXPECT_TRUE(memo.isReadOnly());
    EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo.Font().Face, "MS Sans Serif");
    EXPECT_EQ(memo.Font().Height, -12);
    EXPECT_EQ(memo.Font().Weight, 400);
    EXPECT_EQ(memo.Font().CharSet, platform::gdi::ANSI_CHARSET);
    EXPECT_FALSE(memo.toolTip().isEmpty());
    EXPECT_FALSE(memo.toolTip().contains(QLatin1Char('\n')));
    EXPECT_TRUE(memo.toolTip().contains(QStringLiteral("Agreement")));
    EXPECT_EQ(memo.toPlainText(), resources::AgreementText());
    // The memo holds one block for each line of the text. Wrapping does not add blocks, so the
    // count stays 142 at any width.
    EXPECT_EQ(memo.document()->blockCount(), 142);
}

TEST(AgreementText, HasItsShape) {
    // split() keeps empty parts, so blank lines are counted too.
    const QStringList lines = resources::AgreementText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 142);
    int empty = 0;
    qsizetype longest = 0;
    qsizetype characters = 0;
    for (const QString& line : lines) {
        empty += line.isEmpty() ? 1 : 0;
        longest = std::max(longest, line.size());
        characters += line.size();
        for (const QChar c : line) {
            // Allows printable ASCII only, from the space to the tilde, so a tab or a typographic
            // quote fails.
            EXPECT_TRUE(c.unicode() >= 0x20 && c.unicode() < 0x7F) << line.toStdString();
        }
    }
    EXPECT_EQ(empty, 26);
    EXPECT_EQ(longest, 94);
    // Line breaks are not included: the whole text is 7865 + 141 = 8006 characters long.
    EXPECT_EQ(characters, 7865);

    // Sections start after an empty line with a numbered title in capitals.
    const QRegularExpression title(QStringLiteral("^[0-9]+\\. [A-Z][A-Z -]+$"));
    int sections = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (title.match(lines[i]).hasMatch()) {
            ++sections;
            EXPECT_TRUE(lines[i - 1].isEmpty()) << lines[i].toStdString();
            EXPECT_FALSE(lines[i + 1].isEmpty()) << lines[i].toStdString();
        }
    }
    EXPECT_GE(sections, 10);
    // The first line must read the same in capitals, which holds for a heading without small
    // letters.
    EXPECT_EQ(lines.front(), lines.front().toUpper());
}

TEST_F(AboutWindow, TabRunsFromTheAgreementToDeclineThenAccept) {
    ASSERT_TRUE(ShowInFront());
    EXPECT_EQ(about.focusWidget(), &controls.Memo1);
    // The focus widget is asked for anew before each key, as the previous Tab has moved it. Three
    // stops close the circle, and a Tab in the read-only agreement moves on instead of typing.
    QTest::keyClick(about.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(about.focusWidget(), &controls.Button1);
    QTest::keyClick(about.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(about.focusWidget(), &controls.OKButton1);
    QTest::keyClick(about.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(about.focusWidget(), &controls.Memo1);
}

TEST_F(AboutWindow, EnterInTheAgreementDoesNothingAndEscNeither) {
    ASSERT_TRUE(ShowInFront());
    ASSERT_EQ(about.focusWidget(), &controls.Memo1);
    QTest::keyClick(about.focusWidget(), Qt::Key_Return);
    // Key_Return is the main key and Key_Enter the one on the number pad; Qt reports them
    // separately, so both are tried.
    QTest::keyClick(about.focusWidget(), Qt::Key_Enter);
    QTest::keyClick(about.focusWidget(), Qt::Key_Escape);
    // Still being visible rules out an accept, and a count of zero rules out a decline.
    EXPECT_TRUE(about.isVisible());
    EXPECT_EQ(terminated, 0);
}

TEST_F(AboutWindow, EnterOnAButtonPressesThatButton) {
    ASSERT_TRUE(ShowInFront());
    ASSERT_TRUE(fixture::TabTo(about, controls.OKButton1));
    QTest::keyClick(about.focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(terminated, 0);

    // Accepting only hid the window, so the same one can be brought back for the other button.
    ASSERT_TRUE(ShowInFront());
    ASSERT_TRUE(fixture::TabTo(about, controls.Button1));
    QTest::keyClick(about.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(terminated, 1);
}

TEST_F(AboutWindow, AcceptHidesDeclineEndsCloseBoxHides) {
    ASSERT_TRUE(ShowInFront());
    fixture::ClickOn(about, controls.OKButton1);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(terminated, 0);

    ASSERT_TRUE(ShowInFront());
    fixture::ClickOn(about, controls.Button1);
    EXPECT_EQ(terminated, 1);

    ASSERT_TRUE(ShowInFront());
    EXPECT_TRUE(about.close());
    EXPECT_FALSE(about.isVisible());
    // The count is still 1 from the decline above, so the close box, like accepting, asks for no
    // termination.
    EXPECT_EQ(terminated, 1);
}

TEST_F(AboutWindow, ARepaintGivesTheFocusBackToTheAgreement) {
    ASSERT_TRUE(ShowInFront());
    // Moves the focus away first; otherwise it would be on the agreement already and the check
    // would pass without any repaint.
    ASSERT_TRUE(fixture::TabTo(about, controls.Button1));
    Expose();
    EXPECT_EQ(about.focusWidget(), &controls.Memo1);
}

// A tooltip over the agreement that goes away exposes only the agreement: that repaints the
// agreement, not the window, and the focus stays where Tab put it. Anything that reaches the
// window's own face or pictures is a repaint of the window.
TEST_F(AboutWindow, OnlyExposingItsOwnSurfaceGivesTheFocusBack) {
    struct Case {
        const char* Name;
        QRegion Exposed;
        bool FocusBack;
    };
    // Regions are in window coordinates. The buttons cover columns 8 to 160 and 164 to 464, which
    // leaves 161 to 163 as bare face. The agreement starts at column 4 and ends at row 404, so the
    // region from (0, 380) spills over its left and bottom edges. In the last case the small piece
    // at (110, 225) lies between the icon, the lines and the agreement, and it alone decides the
    // result.
    const Case cases[] = {
        {"a tooltip's place inside the agreement", QRegion(150, 280, 160, 19), false},
        {"the whole agreement", QRegion(4, 236, 465, 169), false},
        {"both buttons", QRegion(8, 412, 153, 29).united(QRegion(164, 412, 301, 29)), false},
        {"a line beside the icon", QRegion(140, 158, 100, 14), false},
        {"the banner", QRegion(100, 20, 160, 19), true},
        {"the face between the buttons", QRegion(161, 415, 3, 20), true},
        {"a tooltip reaching out of the agreement onto the icon's column", QRegion(0, 380, 60, 40),
         true},
        {"two pieces, one on the face", QRegion(150, 280, 160, 19).united(QRegion(110, 225, 10, 5)),
         true},
    };
    ASSERT_TRUE(ShowInFront());
    for (const Case& c : cases) {
        // Repeated for each case, because a case that gives the focus back leaves it on the
        // agreement.
        ASSERT_TRUE(fixture::TabTo(about, controls.Button1));
        Expose(c.Exposed);
        EXPECT_EQ(about.focusWidget() == &controls.Memo1, c.FocusBack) << c.Name;
    }
}

// Tab Tab Enter with the tooltip up: the first Tab hides the tooltip, and the agreement is
// exposed where it was.
TEST_F(AboutWindow, TabTabEnterAcceptsWhenATooltipOverTheAgreementGoes) {
    ASSERT_TRUE(ShowInFront());
    ASSERT_EQ(about.focusWidget(), &controls.Memo1);
    QTest::keyClick(about.focusWidget(), Qt::Key_Tab);
    // If this gave the focus back to the agreement, the next Tab would reach only the decline
    // button, and Enter would raise the count to 1 instead of hiding the window.
    Expose(QRegion(150, 280, 160, 19));
    QTest::keyClick(about.focusWidget(), Qt::Key_Tab);
    QTest::keyClick(about.focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(terminated, 0);
}

TEST_F(AboutWindow, ARepaintWhileAnotherWindowIsActiveActivatesIt) {
    ASSERT_TRUE(ShowInFront());
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(about.isActiveWindow());

    Expose();
    // Activation comes from the window system and takes time, so it is waited for rather than read
    // at once.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&about));
    // QApplication::focusWidget() is the widget that really has the keyboard. The window's own
    // focusWidget() would name the agreement even while another window is active.
    EXPECT_EQ(QApplication::focusWidget(), &controls.Memo1);
}

// Restoring a window over the About window uncovers parts of it; the window just brought to the
// front keeps the activation until it goes.
TEST_F(AboutWindow, AWindowBroughtToTheFrontLaterKeepsTheActivationWhileItShows) {
    platform::TToolForm later(QStringLiteral("Later"), QSize(100, 100));
    ASSERT_TRUE(ShowInFront());
    later.ShowInFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&later));
    Expose();
    // Shows that something does not happen: the wait runs its full time unless the About window
    // becomes active, which fails the test.
    EXPECT_FALSE(
        QTest::qWaitFor([&] { return about.isActiveWindow(); }, testing::UnwantedChangeMs));
    EXPECT_TRUE(later.isActiveWindow());

    // Once the later window is hidden, a repaint takes the activation from an ordinary window
    // again, so the hold does not outlast it.
    later.hide();
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    Expose();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&about));
}

// Qt repaints a window's controls by itself when the window loses the activation; that must not
// count as a repaint that takes the activation back, or no other window could ever be used.
TEST_F(AboutWindow, LosingTheActivationDoesNotTakeItBack) {
    ASSERT_TRUE(ShowInFront());
    ASSERT_TRUE(about.isActiveWindow());
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // repaint() paints at once without an expose event from the window system, which is how the
    // two kinds of repaint differ here. Both the window and one of its buttons are tried.
    about.repaint();
    about.childAt(controls.OKButton1.geometry().center())->repaint();
    EXPECT_FALSE(
        QTest::qWaitFor([&] { return about.isActiveWindow(); }, testing::UnwantedChangeMs));
    EXPECT_TRUE(other.isActiveWindow());
}

}  // namespace
}  // namespace kestrix::windows
