// SPDX-License-Identifier: MIT
// What a sound cue costs the user-interface thread: decoding a cue (done once, off that thread)
// and asking for one, the first time and once decoded.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "core/cue.h"
#include "desktop/sound/pulse_audio_sink.h"
#include "desktop/sound/wave_decoder.h"
#include "desktop/sound/wave_sound_player.h"
#include "resources/sound_resources.h"

namespace {

void DecodeCue(benchmark::State& state) {
    const std::string_view name =
        kestrix::core::CueSounds[static_cast<std::size_t>(state.range(0))].Name;
    state.SetLabel(std::string(name));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            kestrix::desktop::DecodeWave(kestrix::resources::FindSoundResource(name)));
    }
}
BENCHMARK(DecodeCue)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// The start cue as the main window plays it while it is being created: a fresh player, first
// sound. Decoding and the sound server are left to the player's own threads.
void FirstStartCue(benchmark::State& state) {
    for (auto _ : state) {
        kestrix::desktop::PulseAudioSink sink;
        kestrix::desktop::WaveSoundPlayer player(kestrix::resources::FindSoundResource, sink);
        player.PlayAsync("RSTART");
        state.PauseTiming();
        sink.Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstStartCue)->Unit(benchmark::kMicrosecond);

// A key's cue once its sound has been decoded: what every key press costs.
void DecodedCue(benchmark::State& state) {
    kestrix::desktop::PulseAudioSink sink;
    kestrix::desktop::WaveSoundPlayer player(kestrix::resources::FindSoundResource, sink);
    player.PlaySync("RCLICK");
    for (auto _ : state) {
        player.PlayAsync("RCLICK");
    }
}
BENCHMARK(DecodedCue)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
