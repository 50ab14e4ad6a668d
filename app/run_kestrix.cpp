// SPDX-License-Identifier: MIT
#include "app/run_kestrix.h"

#include <QApplication>

#include "app/display_loss.h"
#include "app/exit_threads.h"
#include "app/program.h"
#include "platform/controls/accessibility.h"
#include "platform/gdi/font_faces.h"

namespace kestrix::app {

namespace {

// The toolkit's application object with what the process sets up around it, each step where it
// must come: the members are made in the order they are declared, and the body runs after them
// all. It outlives the program, whose windows need it.
class Application final {
public:
    Application(int& argc, char** argv) : qt_(argc, argv) {
        // Lets the desktop match the window with the installed menu entry and its icon.
        QGuiApplication::setDesktopFileName(QStringLiteral("kestrix"));
        platform::gdi::RegisterFaceStandIns();
        // Before any window exists, so that a screen reader running already meets every window
        // as the program presents it.
        platform::UseAccessibleInterfaces();
    }
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    // What must hold before the application object is made: it loads the platform plugin, which
    // may find the display gone, and it first reaches the bus.
    struct BeforeQt {
        BeforeQt() {
            EndAtOnceWhenTheDisplayIsLost();
            LetQtThreadsEndBeforeTheLeakCheck();
        }
    };

    const BeforeQt beforeQt_;
    QApplication qt_;
};

}  // namespace

int RunKestrix(int& argc, char** argv, std::unique_ptr<desktop::SoundPlayer> player,
               std::function<void()> firstPaint) {
    const Application application(argc, argv);
    // The program goes before the application object that its windows need.
    Program program(std::move(player));
    if (firstPaint) {
        QObject::connect(&program, &Program::FirstPaint, &program, std::move(firstPaint));
    }
    return program.Run();
}

}  // namespace kestrix::app
