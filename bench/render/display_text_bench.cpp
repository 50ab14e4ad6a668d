// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>

#include <string>

#include "bench/support/qt_benchmarks.h"
#include "platform/gdi/qt_device_context.h"
#include "render/display_painting.h"

namespace {

using kestrix::platform::gdi::QtDeviceContext;

// The display's own call on an image of the main window's size, for texts of very different
// lengths: what it costs should follow what can be seen, not the length.
void PaintText(benchmark::State& state, const std::string& text) {
    QImage image(291, 194, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QtDeviceContext dc(image);
    for (auto _ : state) {
        kestrix::render::PaintDisplay(dc, text, 291, 194);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

constexpr std::size_t Megabyte = 1 << 20;

void BM_ShortText(benchmark::State& state) {
    PaintText(state, "-1234567.8901234567E-100");
}

void BM_MegabyteOneWord(benchmark::State& state) {
    PaintText(state, std::string(Megabyte, '7'));
}

void BM_MegabyteShortLines(benchmark::State& state) {
    std::string text;
    text.reserve(Megabyte + 16);
    while (text.size() < Megabyte) {
        text += "12345.678\r\n";
    }
    PaintText(state, text);
}

BENCHMARK(BM_ShortText);
BENCHMARK(BM_MegabyteOneWord);
BENCHMARK(BM_MegabyteShortLines);

}  // namespace

int main(int argc, char** argv) {
    return kestrix::bench::QtBenchmarks<QGuiApplication>(argc, argv).Run();
}
