// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/gdi/font_faces.h"

namespace kestrix::bench {

// The start and end of a benchmark program that draws with Qt: offscreen unless another
// platform is chosen, the application object (QGuiApplication or QApplication, as the program
// needs), the stand-in faces the windows draw with, and the benchmark library's own options read
// from what Qt left of the command line. What the benchmarks share is made after this and gone
// before it, so that it never outlives the application object.
template <typename Application>
class QtBenchmarks {
public:
    QtBenchmarks(int& argc, char** argv) : application_(OffscreenUnlessChosen(argc), argv) {
        platform::gdi::RegisterFaceStandIns();
        benchmark::Initialize(&argc, argv);
    }
    QtBenchmarks(const QtBenchmarks&) = delete;
    QtBenchmarks& operator=(const QtBenchmarks&) = delete;

    // Runs the benchmarks the command line chose; the status for main to return.
    int Run() {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }

private:
    // The platform must be chosen before the application object is made, which is the first
    // member; `argc` is passed through for it.
    static int& OffscreenUnlessChosen(int& argc) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        return argc;
    }

    Application application_;
};

}  // namespace kestrix::bench
