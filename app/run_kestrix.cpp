// SPDX-License-Identifier: MIT
#include "app/run_kestrix.h"

#include <QApplication>

#include "app/display_loss.h"
#include "app/exit_threads.h"
#include "app/program.h"
#include "platform/controls/accessibility.h"
#include "platform/gdi/font_faces.h"

namespace kestrix::app {

int RunKestrix(int& argc, char** argv, std::unique_ptr<desktop::SoundPlayer> player,
               std::function<void()> firstPaint) {
    EndAtOnceWhenTheDisplayIsLost();
    LetQtThreadsEndBeforeTheLeakCheck();
    QApplication application(argc, argv);
    // Lets the desktop match the window with the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrix"));
    platform::gdi::RegisterFaceStandIns();
    // Before any window exists, so that a screen reader running already meets every window as
    // the program presents it.
    platform::UseAccessibleInterfaces();

    // The program goes before the application object that its windows need.
    Program program(std::move(player));
    if (firstPaint) {
        QObject::connect(&program, &Program::FirstPaint, &program, std::move(firstPaint));
    }
    return program.Run();
}

}  // namespace kestrix::app
