// SPDX-License-Identifier: MIT
#include "app/program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/support/sound_players.h"

namespace kestrix::app {
namespace {

using Log = std::vector<std::string>;

// Records each cue with the number of windows on screen as it began: "RTICK, windows shown: 1".
std::unique_ptr<desktop::SoundPlayer> CueRecorder(Log& log) {
    return std::make_unique<kestrix::testing::RecordingPlayer>([&log](const std::string& cue) {
        int visible = 0;
        for (const QWidget* widget : QApplication::topLevelWidgets()) {
            visible += widget->isVisible() ? 1 : 0;
        }
        log.push_back(cue + ", windows shown: " + std::to_string(visible));
    });
}

struct Ending {
    const char* Name;
    // Runs once the message loop has started; ends the run in its own way.
    std::function<void(Program&)> End;
    bool SoundsOff = false;
};

void RaiseSoon(int signalNumber, int thenSignal = 0) {
    QTimer::singleShot(0, [signalNumber, thenSignal] {
        std::raise(signalNumber);
        if (thenSignal != 0) {
            std::raise(thenSignal);
        }
    });
}

// Fails a command, then ends the run from inside the error box's own loop.
void FailThenRaise(Program& program, int signalNumber) {
    QTimer::singleShot(0, &program.MainWindow(), [signalNumber] {
        ASSERT_NE(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()), nullptr);
        std::raise(signalNumber);
    });
    QTest::keyClicks(&program.MainWindow(), QStringLiteral("1/0="));
}

// Clicks the window's button that reads `caption`, as a person does.
void ClickButton(QWidget& window, const QString& caption) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == caption) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button reads " << caption.toStdString();
}

const std::vector<Ending>& Endings() {
    static const std::vector<Ending> endings{
        {"closing the main window", [](Program& program) { program.MainWindow().close(); }},
        {"declining the agreement",
         [](Program& program) {
             program.MainWindow().RunCommand(core::KeypadCommand::ShowAbout);
             ClickButton(*program.AboutWindow(), QStringLiteral("No. I Don't Agree."));
         }},
        // What the session manager's "die" comes to: the application is asked to quit.
        {"the session ending",
         [](Program&) { QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit)); }},
        {"SIGTERM", [](Program&) { RaiseSoon(SIGTERM); }},
        {"SIGINT", [](Program&) { RaiseSoon(SIGINT); }},
        {"SIGHUP", [](Program&) { RaiseSoon(SIGHUP); }},
        // How a session's end stops its processes: both at once, in either order.
        {"SIGTERM with SIGHUP right after", [](Program&) { RaiseSoon(SIGTERM, SIGHUP); }},
        {"SIGHUP with SIGTERM right after", [](Program&) { RaiseSoon(SIGHUP, SIGTERM); }},
        {"SIGTERM with the error box open",
         [](Program& program) { FailThenRaise(program, SIGTERM); }},
        {"SIGTERM with the help window open",
         [](Program& program) {
             program.MainWindow().RunCommand(core::KeypadCommand::ShowHelp);
             RaiseSoon(SIGTERM);
         }},
        // The roll's pauses after the end must not spin, and the key typed during the roll,
        // held for after it, must not run once the windows are hidden.
        {"SIGTERM while the keypad rolls, with a key held for after the roll",
         [](Program& program) {
             QTimer::singleShot(0, &program.MainWindow(), [&program] {
                 QCoreApplication::postEvent(&program.MainWindow(),
                                             new QKeyEvent(QEvent::KeyPress, Qt::Key_7,
                                                           Qt::NoModifier, QStringLiteral("7")));
                 std::raise(SIGTERM);
             });
             program.MainWindow().RunCommand(core::KeypadCommand::ToggleKeypad);
         }},
        {"closing with sounds off",
         [](Program& program) {
             program.MainWindow().RunCommand(core::KeypadCommand::DisableSound);
             program.MainWindow().close();
         },
         true},
    };
    return endings;
}

// Every way of ending runs the same shutdown: status 0, every window hidden before the exit
// cue, and the cue played to its end last of all, unless sounds were switched off.
TEST(Program, EveryWayOfEndingShutsDownTheSameWay) {
    for (const Ending& ending : Endings()) {
        SCOPED_TRACE(ending.Name);
        Log log;
        int status = -1;
        {
            Program program(CueRecorder(log));
            QTimer::singleShot(0, &program, [&program, &ending] { ending.End(program); });
            status = program.Run();
        }
        EXPECT_EQ(status, 0);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), "RSTART, windows shown: 0");
        // Between the start cue and the exit cue, nothing runs once the windows are hidden.
        for (std::size_t i = 1; i + 1 < log.size(); ++i) {
            EXPECT_FALSE(log[i].ends_with("windows shown: 0")) << log[i];
        }
        if (ending.SoundsOff) {
            EXPECT_EQ(
                std::count_if(log.begin(), log.end(),
                              [](const std::string& entry) { return entry.starts_with("sync"); }),
                0);
        } else {
            EXPECT_EQ(log.back(), "sync RPOP, windows shown: 0");
        }
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "the run left a window behind";
    }
}

// The About and help windows are not made before the calculator is on screen; they appear once
// it has been painted, or at once when the Help command comes first.
TEST(Program, MakesTheSecondaryWindowsAfterTheFirstPaintOrOnFirstUse) {
    Log log;
    {
        Program program(CueRecorder(log));
        EXPECT_EQ(program.AboutWindow(), nullptr);
        EXPECT_EQ(program.HelpWindow(), nullptr);
        program.MainWindow().RunCommand(core::KeypadCommand::ShowHelp);
        ASSERT_NE(program.HelpWindow(), nullptr);
        EXPECT_TRUE(program.HelpWindow()->isVisible());
        EXPECT_FALSE(program.AboutWindow()->isVisible());
    }
    {
        Program program(CueRecorder(log));
        QTimer::singleShot(0, &program, [&program] {
            ASSERT_TRUE(QTest::qWaitFor([&program] { return program.AboutWindow() != nullptr; }));
            EXPECT_NE(program.HelpWindow(), nullptr);
            EXPECT_FALSE(program.AboutWindow()->isVisible());
            EXPECT_FALSE(program.HelpWindow()->isVisible());
            program.MainWindow().close();
        });
        EXPECT_EQ(program.Run(), 0);
    }
}

}  // namespace
}  // namespace kestrix::app
