// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <QObject>

#include "app/display_loss.h"
#include "app/termination_signals.h"
#include "desktop/clipboard/qt_text_clipboard.h"
#include "desktop/sound/sound_player.h"
#include "ui/main_window.h"
#include "windows/about_window.h"
#include "windows/help_window.h"

namespace kestrix::app {

// One run of the calculator and everything it owns. The members are declared in the order they
// are made, so the compiler takes them apart in the reverse order: help, About, the watch on the
// main window, the main window, the clipboard, the sound player, and last the handling of the
// signals that ask it to end. The destructor hides every window and plays the exit cue before any
// of them goes, so no window is left on screen during the cue and nothing is used after it is
// freed.
class Program final : public QObject {
    Q_OBJECT

public:
    // Makes the main window and plays the start cue; the window is not shown yet.
    explicit Program(std::unique_ptr<desktop::SoundPlayer> player);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window and runs the message loop until the program is told to end.
    // Returns the process's exit code.
    int Run();

    // The About and help windows, made on first use; nullptr before.
    windows::TForm2* AboutWindow() const { return about_.get(); }
    windows::TForm3* HelpWindow() const { return help_.get(); }
    ui::TForm1& MainWindow() { return mainWindow_; }

Q_SIGNALS:
    // The main window's first paint is beginning: it is mapped, and its content is on the way.
    void FirstPaint();

private:
    // Makes the About and help windows if they do not exist yet. Called once the main window is
    // on screen, or when one of them is first asked for, whichever comes first.
    void MakeSecondaryWindows();
    void ShowHelp();
    void ShowAbout();

    // First, so that a signal that comes during start-up or during the exit cue never kills the
    // program halfway.
    TerminationSignals endingSignals_;
    const std::unique_ptr<desktop::SoundPlayer> player_;
    desktop::QtTextClipboard clipboard_;
    ui::TForm1 mainWindow_;
    WindowLossWatch windowLoss_{mainWindow_};
    std::unique_ptr<windows::TForm2> about_;
    std::unique_ptr<windows::TForm3> help_;
    // Set once the message loop has ended: no window is made after that.
    bool ending_ = false;
};

}  // namespace kestrix::app
