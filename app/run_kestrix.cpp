#include "app/run_kestrix.h"

#include <QApplication>

#include "platform/clipboard/qt_text_clipboard.h"
#include "platform/gdi/font_faces.h"
#include "ui/t_form1.h"

namespace kestrix::app {

int RunKestrix(int& argc, char** argv, const SoundPlayerFactory& makeSoundPlayer) {
    QApplication application(argc, argv);
    platform::gdi::RegisterFaceStandIns();

    const std::unique_ptr<platform::SoundPlayer> player = makeSoundPlayer();
    platform::QtTextClipboard clipboard;

    // The main window first: it is the application's main window, and closing it ends the run.
    auto form1 = std::make_unique<ui::TForm1>(*player, clipboard);
    form1->FormCreate();
    // The About window and the help window are created here, hidden, after the main window.

    form1->show();
    const int exitCode = QApplication::exec();

    // Windows go in the reverse order of their creation, each hidden first, so that no window
    // is left on screen while the exit sound plays.
    form1->hide();
    form1->FormDestroy();
    form1.reset();
    return exitCode;
}

}  // namespace kestrix::app
