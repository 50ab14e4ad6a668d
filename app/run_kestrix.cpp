#include "app/run_kestrix.h"

#include <QApplication>

#include "platform/clipboard/qt_text_clipboard.h"
#include "platform/gdi/font_faces.h"
#include "ui/t_form1.h"
#include "windows/t_form2.h"
#include "windows/t_form3.h"

namespace kestrix::app {

int RunKestrix(int& argc, char** argv, const SoundPlayerFactory& makeSoundPlayer) {
    QApplication application(argc, argv);
    platform::gdi::RegisterFaceStandIns();

    const std::unique_ptr<platform::SoundPlayer> player = makeSoundPlayer();
    platform::QtTextClipboard clipboard;

    // The main window first: it is the application's main window, and closing it ends the run.
    auto form1 = std::make_unique<ui::TForm1>(*player, clipboard);
    form1->FormCreate();
    // The About window and the help window, hidden until asked for. Declining the agreement ends
    // the run the way closing the main window does.
    auto form2 = std::make_unique<windows::TForm2>([] { QCoreApplication::quit(); });
    auto form3 = std::make_unique<windows::TForm3>(*form2);
    form1->OnShowHelp = [&form3] { form3->ShowInFront(); };
    form1->OnShowAbout = [&form2] { form2->ShowInFront(); };

    form1->show();
    const int exitCode = QApplication::exec();

    // Windows go in the reverse order of their creation, each hidden first, so that no window
    // is left on screen while the exit sound plays.
    form1->OnShowHelp = nullptr;
    form1->OnShowAbout = nullptr;
    form3.reset();
    form2.reset();
    form1->hide();
    // Sends the hiding to the window system before the exit sound holds this thread.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    form1->FormDestroy();
    form1.reset();
    return exitCode;
}

}  // namespace kestrix::app
