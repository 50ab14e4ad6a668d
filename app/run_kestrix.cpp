// SPDX-License-Identifier: MIT
#include "app/run_kestrix.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <functional>

#include "platform/clipboard/qt_text_clipboard.h"
#include "platform/gdi/font_faces.h"
#include "ui/main_window.h"
#include "windows/about_window.h"
#include "windows/help_window.h"

namespace kestrix::app {

namespace {

// Runs an action once, as soon as a widget's first paint has been handled.
class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget& widget, std::function<void()> action)
        : widget_(&widget), action_(std::move(action)) {
        widget.installEventFilter(this);
    }
    // The widget may have gone first; it took its filters with it.
    ~AfterFirstPaint() override {
        if (!widget_.isNull()) {
            widget_->removeEventFilter(this);
        }
    }
    AfterFirstPaint(const AfterFirstPaint&) = delete;
    AfterFirstPaint& operator=(const AfterFirstPaint&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint) {
            widget_->removeEventFilter(this);
            // Queued, so it runs after this paint is on the screen.
            QTimer::singleShot(0, this, action_);
        }
        return false;
    }

private:
    QPointer<QWidget> widget_;
    std::function<void()> action_;
};

}  // namespace

int RunKestrix(int& argc, char** argv, const SoundPlayerFactory& makeSoundPlayer) {
    QApplication application(argc, argv);
    // Lets the desktop match the window with the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrix"));
    platform::gdi::RegisterFaceStandIns();

    const std::unique_ptr<platform::SoundPlayer> player = makeSoundPlayer();
    platform::QtTextClipboard clipboard;

    // The main window first: it is the application's main window, and closing it ends the run.
    auto form1 = std::make_unique<ui::TForm1>(*player, clipboard);
    form1->FormCreate();
    // The About window and the help window, hidden until asked for. Declining the agreement ends
    // the run the way closing the main window does. They are made once the main window has been
    // drawn for the first time, or when first asked for if that comes sooner, so that making them
    // never delays the calculator's appearance.
    std::unique_ptr<windows::TForm2> form2;
    std::unique_ptr<windows::TForm3> form3;
    const auto makeSecondaryWindows = [&form2, &form3] {
        if (form2 == nullptr) {
            form2 = std::make_unique<windows::TForm2>([] { QCoreApplication::quit(); });
            form3 = std::make_unique<windows::TForm3>(*form2);
        }
    };
    form1->OnShowHelp = [&] {
        makeSecondaryWindows();
        form3->ShowInFront();
    };
    form1->OnShowAbout = [&] {
        makeSecondaryWindows();
        form2->ShowInFront();
    };
    AfterFirstPaint secondaryWindows(*form1, makeSecondaryWindows);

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
