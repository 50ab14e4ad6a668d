// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "tests/support/recording_device_context.h"
#include "tests/ui/window/window_fixture.h"

namespace kestrix::ui {
namespace {

// Heavy "Courier New" at the display's size: 11-pixel cells, 20-pixel lines.
constexpr int Cell = 11;
// The strip's right end and the text's right edge at the design width.
constexpr int StripRight = 291 - 9;
constexpr int TextRight = 291 - 10;

class DisplayPixels : public ::testing::Test, public fixture::WindowFixture {
protected:
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QCoreApplication::processEvents();
    }

    // What the window shows now, as the window system holds it, without painting anything.
    QImage Shown() const {
        return form.screen()
            ->grabWindow(form.winId(), 0, 0, form.width(), form.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // What a full repaint of the window draws.
    QImage Repainted() { return form.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    void Paste(const std::string& text) {
        clipboard.Hold(text);
        form.RunCommand(core::KeypadCommand::Paste);
    }

    // The box around every pixel of the colour in an area, by default the band above the keypad.
    static QRect InkBox(const QImage& image, QColor colour = Qt::black,
                        QRect area = QRect(0, 0, 291, 46)) {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (image.pixelColor(x, y) == colour) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        return box;
    }
};

TEST_F(DisplayPixels, AShortTextSitsRightAlignedOnTheWhiteStrip) {
    QTest::keyClicks(&form, QStringLiteral("12.5"));
    const QImage image = Shown();
    const QRect ink = InkBox(image);
    EXPECT_LE(ink.right(), TextRight - 1);
    EXPECT_GE(ink.right(), TextRight - 4);
    EXPECT_GE(ink.left(), TextRight - 4 * Cell);
    EXPECT_GE(ink.top(), 15);
    EXPECT_LE(ink.bottom(), 34);
    // The strip: one line high from y = 16, 24 cells ending at x = 281, in the frame.
    for (const QPoint white : {QPoint(StripRight - 1, 16), QPoint(StripRight - 1, 35),
                               QPoint(StripRight - 24 * Cell + 3, 16), QPoint(30, 35)}) {
        EXPECT_EQ(image.pixelColor(white), QColor(Qt::white)) << white.x() << "," << white.y();
    }
    const QColor face = form.palette().color(QPalette::Button);
    EXPECT_EQ(image.pixelColor(StripRight, 20), face);
    EXPECT_EQ(image.pixelColor(100, 15), face);
    EXPECT_EQ(image.pixelColor(100, 36), face);
}

TEST_F(DisplayPixels, AFullEntryLeavesNoGapInTheStrip) {
    QTest::keyClicks(&form, QStringLiteral("1234567890123456789012345"));
    ASSERT_EQ(Display().size(), 25U);
    const QImage image = Shown();
    const QColor face = form.palette().color(QPalette::Button);
    for (int x = 21; x < StripRight; ++x) {
        if (x == 24) {
            continue;  // the frame's left edge
        }
        for (const int y : {16, 35}) {
            ASSERT_NE(image.pixelColor(x, y), face) << x << "," << y;
        }
    }
    EXPECT_EQ(InkBox(image).right(), InkBox(Repainted()).right());
}

TEST_F(DisplayPixels, AnEmptyTextShowsTheBareStrip) {
    form.Clear1Click();
    form.RunCommand(core::KeypadCommand::Backspace);
    ASSERT_EQ(Display(), "");
    form.repaint();
    const QImage image = Shown();
    EXPECT_TRUE(InkBox(image).isEmpty());
    EXPECT_EQ(InkBox(image, Qt::white, QRect(21, 5, 262, 35)),
              QRect(QPoint(21, 16), QPoint(StripRight - 1, 35)));
}

// Whatever a command draws at once must be exactly what a full repaint would show.
TEST_F(DisplayPixels, DirectRepaintsLeaveNothingStale) {
    const std::string texts[] = {
        "1234567890123456789012345",
        "11111 22222 33333 44444 55555 66666\n77777\n88888",
        "-1.5e+300",
        "7",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Paste(text);
        ASSERT_EQ(Display(), text);
        ASSERT_EQ(Shown(), Repainted());
    }
    const QRect ink = InkBox(Shown());
    EXPECT_GE(ink.left(), TextRight - Cell) << "only the last text's one character";
}

TEST_F(DisplayPixels, ImmediateRefreshesPaintAtOnceDeferredOnesAtTheNextCycle) {
    QTest::keyClicks(&form, QStringLiteral("98"));
    const QImage typed = Shown();
    EXPECT_EQ(typed, Repainted()) << "a digit shows before any event is processed";

    QTest::keyClicks(&form, QStringLiteral("b"));
    EXPECT_EQ(Shown(), typed) << "backspace waits for the next paint";
    QCoreApplication::processEvents();
    const QImage afterBackspace = Shown();
    EXPECT_NE(afterBackspace, typed);
    EXPECT_EQ(afterBackspace, Repainted());
}

TEST_F(DisplayPixels, TheDisplayFollowsTheClientSize) {
    std::vector<platform::gdi::RecordedCall> calls;
    {
        platform::gdi::RecordingDeviceContext dc(calls);
        form.setFixedHeight(46);
        form.FormPaint(dc);
    }
    const auto draws = std::count_if(calls.begin(), calls.end(), [](const auto& call) {
        return call.What == platform::gdi::Call::DrawText;
    });
    ASSERT_GE(draws, 1);
    const auto last = std::find_if(calls.rbegin(), calls.rend(), [](const auto& call) {
        return call.What == platform::gdi::Call::DrawText;
    });
    EXPECT_EQ(last->Box, (platform::gdi::Rect{5, 15, 281, 36}));
    EXPECT_EQ(last->Text, "0");
}

// Under a desktop scale factor the window is larger in device pixels and drawn the same way:
// every logical pixel below is the top-left device pixel of its square.
TEST_F(DisplayPixels, ScaledDesktopsScaleTheWholeWindow) {
    QTest::keyClicks(&form, QStringLiteral("88"));
    const int r = qRound(form.devicePixelRatioF());
    const QImage image = Repainted();
    EXPECT_EQ(image.size(), QSize(291, 194) * r);
    EXPECT_EQ(form.size(), QSize(291, 194)) << "in logical pixels";
    const QPalette& palette = form.palette();
    EXPECT_EQ(image.pixel(24 * r, 20 * r), palette.color(QPalette::Dark).rgb());
    EXPECT_EQ(image.pixel(288 * r, 20 * r), palette.color(QPalette::Light).rgb());
    EXPECT_EQ(image.pixel((StripRight - 1) * r, 16 * r), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(StripRight * r, 16 * r), palette.color(QPalette::Button).rgb());
    EXPECT_EQ(image.pixel(70 * r, 100 * r), palette.color(QPalette::Dark).rgb());
    QRect ink;
    for (int y = 0; y < 46 * r; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == Qt::black) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_LE(ink.right(), TextRight * r - 1);
    EXPECT_GE(ink.left(), (TextRight - 2 * Cell) * r);
    EXPECT_GE(ink.top(), 15 * r);
    EXPECT_LE(ink.bottom(), 35 * r);
}

}  // namespace
}  // namespace kestrix::ui
