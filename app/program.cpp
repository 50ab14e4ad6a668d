// SPDX-License-Identifier: MIT
#include "app/program.h"

#include <QCoreApplication>
#include <QEvent>

namespace kestrix::app {

namespace {

// Tells the program when the main window's first paint begins. A child of the window it
// watches, so it can never outlive it.
class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QWidget& watched, Program& program) : QObject(&watched), program_(program) {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            Q_EMIT program_.FirstPaint();
            deleteLater();
        }
        return false;
    }

private:
    Program& program_;
};

}  // namespace

Program::Program(std::unique_ptr<desktop::SoundPlayer> player)
    : player_(std::move(player)),
      clipboard_(endingSignals_.WakeUp()),
      mainWindow_(*player_, clipboard_) {
    // Ends every loop, a modal box's or a menu's too, and then the run, as closing the window does.
    connect(&endingSignals_, &TerminationSignals::Requested, this,
            [] { QCoreApplication::exit(0); });
    connect(&mainWindow_, &ui::TForm1::HelpRequested, this, &Program::ShowHelp);
    connect(&mainWindow_, &ui::TForm1::AboutRequested, this, &Program::ShowAbout);
    connect(&mainWindow_, &ui::TForm1::ErrorReported, this,
            [this](const QString& text, const QString& caption) {
                // A paste given up because a signal asked the program to end is no error to
                // show: the end comes next.
                if (endingSignals_.Asked()) {
                    return;
                }
                ui::ShowErrorBox(mainWindow_, text, caption);
            });
    mainWindow_.FormCreate();
    // The About and help windows wait until the calculator is on screen, so that making them
    // never delays its appearance: queued, they are made once this paint is done.
    connect(this, &Program::FirstPaint, this, &Program::MakeSecondaryWindows, Qt::QueuedConnection);
    new FirstPaintWatch(mainWindow_, *this);
}

Program::~Program() {
    ending_ = true;
    // Nothing is on screen while the exit cue plays: every window is hidden first, and the
    // hiding reaches the window system before the cue holds this thread.
    if (help_ != nullptr) {
        help_->hide();
    }
    if (about_ != nullptr) {
        about_->hide();
    }
    mainWindow_.hide();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    mainWindow_.FormDestroy();
}

int Program::Run() {
    mainWindow_.show();
    const int exitCode = QCoreApplication::exec();
    ending_ = true;
    return exitCode;
}

void Program::MakeSecondaryWindows() {
    if (about_ != nullptr || ending_) {
        return;
    }
    about_ = std::make_unique<windows::TForm2>();
    connect(about_.get(), &windows::TForm2::TerminateRequested, this,
            [] { QCoreApplication::quit(); });
    help_ = std::make_unique<windows::TForm3>(*about_);
}

void Program::ShowHelp() {
    MakeSecondaryWindows();
    if (help_ != nullptr) {
        help_->ShowInFront();
    }
}

void Program::ShowAbout() {
    MakeSecondaryWindows();
    if (about_ != nullptr) {
        about_->ShowInFront();
    }
}

}  // namespace kestrix::app
