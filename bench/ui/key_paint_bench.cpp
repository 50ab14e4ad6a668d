// SPDX-License-Identifier: MIT
// From a key press to the display painted, in-process: the key event goes to the main window,
// the core runs the command, and the window's backing store holds the new display when the
// event returns (a digit refreshes at once). Runs offscreen unless another platform is chosen;
// under Xvfb with QT_QPA_PLATFORM=xcb it includes putting the pixels on the X server.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <memory>

#include "bench/support/qt_benchmarks.h"
#include "core/memory_clipboard.h"
#include "core/text_clipboard.h"
#include "desktop/sound/silent_player.h"
#include "ui/main_window.h"

namespace {

struct Window {
    kestrix::desktop::SilentPlayer sound;
    kestrix::core::MemoryClipboard clipboard;
    kestrix::ui::TForm1 form{sound, clipboard};

    Window() {
        form.FormCreate();
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) {
            qFatal("the window was never shown");
        }
        QCoreApplication::processEvents();
    }

    // All clear, and the repaint that asks for, so that neither falls into a measurement.
    void Clear() {
        form.Clear1Click();
        QCoreApplication::processEvents();
    }

    void Press(Qt::Key key, char character) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(character)));
        QCoreApplication::sendEvent(&form, &press);
    }
};

// Made once the application object exists, and gone before it goes.
Window* theWindow = nullptr;

Window& TheWindow() {
    return *theWindow;
}

// A digit typed into an entry of 1 to 24 characters; the entry starts over, untimed, when full.
void BM_DigitKeyToDisplayPainted(benchmark::State& state) {
    Window& window = TheWindow();
    int typed = 0;
    for (auto _ : state) {
        window.Press(Qt::Key_7, '7');
        if (++typed == 24) {
            state.PauseTiming();
            window.Clear();
            typed = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_DigitKeyToDisplayPainted);

// Sign change: converts the entry and writes it back, then repaints at once.
void BM_NegateKeyToDisplayPainted(benchmark::State& state) {
    Window& window = TheWindow();
    window.Clear();
    window.Press(Qt::Key_4, '4');
    window.Press(Qt::Key_2, '2');
    for (auto _ : state) {
        window.Press(Qt::Key_N, 'n');
    }
}
BENCHMARK(BM_NegateKeyToDisplayPainted);

// Backspace asks for the whole window at the next paint: the key and that paint together.
void BM_BackspaceKeyToWindowRepainted(benchmark::State& state) {
    Window& window = TheWindow();
    window.Clear();
    for (auto _ : state) {
        window.Press(Qt::Key_5, '5');
        window.Press(Qt::Key_B, 'b');
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_BackspaceKeyToWindowRepainted);

}  // namespace

int main(int argc, char** argv) {
    kestrix::bench::QtBenchmarks<QApplication> benchmarks(argc, argv);
    const auto window = std::make_unique<Window>();
    theWindow = window.get();
    return benchmarks.Run();
}
