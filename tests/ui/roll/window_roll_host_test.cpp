// SPDX-License-Identifier: MIT
#include "ui/window_roll_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "ui/keypad_roll.h"

namespace kestrix::ui {
namespace {

// A window with the calculator's roll wiring: Esc and the roll button toggle, the wheel rolls.
// It writes down each input it handles with the height it found, and every height it is given.
class RollWindow final : public QWidget {
public:
    RollWindow() : host(*this, [this](std::uint32_t) { ++Cues; }), roll(host) {
        setFixedSize(291, 194);
        move(120, 80);
        button.setGeometry(4, 4, 17, 37);
        QObject::connect(&button, &QPushButton::clicked, this, [this] {
            Log.push_back("click at " + std::to_string(height()));
            roll.SpeedButton21Click();
        });
        show();
        QCoreApplication::processEvents();
    }

    WindowRollHost host;
    KeypadRoll roll;
    WheelNotches wheel;
    QPushButton button{this};
    std::vector<std::string> Log;
    std::vector<int> Heights;
    int Cues = 0;
    int PaintsDuringRuns = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        Log.push_back("key " + event->text().toStdString() + " at " + std::to_string(height()));
        if (event->key() == Qt::Key_Escape) {
            roll.SpeedButton21Click();
        }
    }
    void wheelEvent(QWheelEvent* event) override {
        Log.push_back("wheel at " + std::to_string(height()));
        const auto notches = wheel.Add(event->angleDelta().y());
        bool handled = false;
        for (int i = 0; i < notches.Up; ++i) {
            roll.FormMouseWheelUp(handled);
        }
        for (int i = 0; i < notches.Down; ++i) {
            roll.FormMouseWheelDown(handled);
        }
    }
    void resizeEvent(QResizeEvent* event) override { Heights.push_back(event->size().height()); }
    void paintEvent(QPaintEvent*) override { PaintsDuringRuns += roll.RollBusy ? 1 : 0; }
};

std::vector<int> Range(int first, int last) {
    std::vector<int> heights;
    const int step = first <= last ? 4 : -4;
    for (int h = first;; h += step) {
        heights.push_back(h);
        if (h == last) {
            return heights;
        }
    }
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void PostKey(QWidget& to, Qt::Key key, const QString& text) {
    QCoreApplication::postEvent(&to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
}

void PostClick(QWidget& to) {
    const QPointF at(5, 5);
    QCoreApplication::postEvent(
        &to, new QMouseEvent(QEvent::MouseButtonPress, at, to.mapToGlobal(at), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        &to, new QMouseEvent(QEvent::MouseButtonRelease, at, to.mapToGlobal(at), Qt::LeftButton,
                             Qt::NoButton, Qt::NoModifier));
}

// Keys and clicks that arrive while the keypad rolls are handled after the run, in the order they
// came: the click toggles from the rolled-up state, and the key behind it sees the result.
TEST(WindowRollHost, InputDuringARunWaitsForItsEndAndKeepsItsOrder) {
    RollWindow window;
    const QPoint topLeft = window.pos();
    window.Heights.clear();
    PostKey(window, Qt::Key_A, QStringLiteral("a"));
    PostClick(window.button);
    PostKey(window, Qt::Key_B, QStringLiteral("b"));

    QElapsedTimer clock;
    clock.start();
    window.roll.SpeedButton21Click();
    const qint64 runLength = clock.elapsed();

    EXPECT_TRUE(window.Log.empty()) << "nothing was handled during the run";
    EXPECT_EQ(window.height(), 46);
    EXPECT_GE(runLength, 38 * 20) << "no pause ends early";
    EXPECT_GT(window.PaintsDuringRuns, 0) << "the window repaints between steps";

    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Log.size() == 3; }, 5000));
    EXPECT_EQ(window.Log, (std::vector<std::string>{"key a at 46", "click at 46", "key b at 194"}));
    EXPECT_EQ(window.Heights, Join(Range(190, 46), Range(50, 194)));
    EXPECT_EQ(window.pos(), topLeft) << "the top-left corner stays put";
    EXPECT_EQ(window.Cues, 2);
}

// A turn of two notches that comes during a run rolls twice afterwards: down, then one step at the
// bottom end.
TEST(WindowRollHost, WheelNotchesDuringARunRollAfterIt) {
    RollWindow window;
    window.Heights.clear();
    const QPointF at(100, 100);
    QCoreApplication::postEvent(
        &window, new QWheelEvent(at, window.mapToGlobal(at), QPoint(), QPoint(0, -240),
                                 Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
    window.roll.SpeedButton21Click();
    EXPECT_TRUE(window.Log.empty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Cues == 3 && !window.roll.RollBusy; }, 5000));
    EXPECT_EQ(window.Log, std::vector<std::string>{"wheel at 46"});
    EXPECT_EQ(window.Heights, Join(Range(190, 46), Range(50, 194)));
    EXPECT_EQ(window.height(), 194);
}

// Once the program is told to end, every event loop returns at once: a pause must then return
// too rather than spin out its time, and the input held for after the run goes nowhere.
TEST(WindowRollHost, TheProgramsEndCutsThePausesShortAndDropsTheHeldInput) {
    RollWindow window;
    qint64 pauseAfterTheEnd = -1;
    QTimer::singleShot(0, &window, [&] {
        window.host.RunStarts();
        PostKey(window, Qt::Key_A, QStringLiteral("a"));
        QTimer::singleShot(0, &window, [] { QCoreApplication::exit(0); });
        window.host.Sleep(20);
        QElapsedTimer clock;
        clock.start();
        window.host.Sleep(5000);
        pauseAfterTheEnd = clock.elapsed();
        window.host.RunEnded();
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    ASSERT_GE(pauseAfterTheEnd, 0);
    EXPECT_LT(pauseAfterTheEnd, 2500);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.Log.empty()) << "the key held during the run was dropped";
}

}  // namespace
}  // namespace kestrix::ui
