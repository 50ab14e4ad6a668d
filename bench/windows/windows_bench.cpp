// SPDX-License-Identifier: MIT
// What the help and About windows add to start-up, where they are made hidden before the main
// window appears, and what their first showing costs.
#include <benchmark/benchmark.h>
#include <QApplication>

#include "bench/support/qt_benchmarks.h"
#include "windows/about_window.h"
#include "windows/help_window.h"

namespace {

void CreateHidden(benchmark::State& state) {
    for (auto _ : state) {
        kestrix::windows::TForm2 about;
        kestrix::windows::TForm3 help(about);
        benchmark::DoNotOptimize(&help);
    }
}
BENCHMARK(CreateHidden)->Unit(benchmark::kMillisecond);

// The first painting of each window, pictures and agreement included.
void FirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        kestrix::windows::TForm2 about;
        kestrix::windows::TForm3 help(about);
        benchmark::DoNotOptimize(help.grab());
        benchmark::DoNotOptimize(about.grab());
    }
}
BENCHMARK(FirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return kestrix::bench::QtBenchmarks<QApplication>(argc, argv).Run();
}
