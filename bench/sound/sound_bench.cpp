// SPDX-License-Identifier: MIT
// What a sound cue costs the user-interface thread: every cue is decoded afresh when it plays,
// and the first one also starts the audio thread.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <string_view>

#include "core/cue.h"
#include "platform/sound/qt_audio_sink.h"
#include "platform/sound/wave_decoder.h"
#include "platform/sound/wave_sound_player.h"
#include "resources/sound_resources.h"

namespace {

void DecodeCue(benchmark::State& state) {
    const std::string_view name =
        kestrix::core::CueSounds[static_cast<std::size_t>(state.range(0))].Name;
    state.SetLabel(std::string(name));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            kestrix::platform::DecodeWave(kestrix::resources::FindSoundResource(name)));
    }
}
BENCHMARK(DecodeCue)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// The start cue as the main window plays it while it is being created: a fresh output on the
// desktop's default device, first sound. The device search itself runs on the audio thread.
void FirstStartCue(benchmark::State& state) {
    for (auto _ : state) {
        kestrix::platform::QtAudioSink sink;
        kestrix::platform::WaveSoundPlayer player(kestrix::resources::FindSoundResource, sink);
        player.PlayAsync("RSTART");
        state.PauseTiming();
        sink.Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstStartCue)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
