// SPDX-License-Identifier: MIT
// How soon a cue is heard when the connection to the sound server has been closed for being
// idle, as it is after a quiet second: plays a click, waits until the connection is closed,
// then plays clicks and reports for each the time from the request to the server starting to
// play it:   cue_latency [COUNT]   prints one line of milliseconds per cue.
// Exit status 1 when there is no sound server or a cue was never started.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "desktop/sound/pulse_audio_sink.h"
#include "desktop/sound/wave_sound_player.h"
#include "resources/sound_resources.h"

int main(int argc, char** argv) {
    using namespace std::chrono_literals;
    const int count = argc > 1 ? std::atoi(argv[1]) : 5;
    kestrix::desktop::PulseAudioSink sink;
    kestrix::desktop::WaveSoundPlayer player(kestrix::resources::FindSoundResource, sink);
    // Decodes the cue and shows that a server is there.
    player.PlaySync("RCLICK");
    if (!sink.LastStartDelay()) {
        std::fprintf(stderr, "cue_latency: no sound server\n");
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        for (int wait = 0; wait < 300 && sink.Connected(); ++wait) {
            std::this_thread::sleep_for(10ms);
        }
        if (sink.Connected()) {
            std::fprintf(stderr, "cue_latency: the connection stayed open while idle\n");
            return 1;
        }
        player.PlaySync("RCLICK");
        const auto delay = sink.LastStartDelay();
        if (!delay) {
            std::fprintf(stderr, "cue_latency: cue %d was never started\n", i);
            return 1;
        }
        std::printf("%.1f\n", static_cast<double>(delay->count()) / 1000.0);
    }
    return 0;
}
