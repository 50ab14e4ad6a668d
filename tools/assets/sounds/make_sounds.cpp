// SPDX-License-Identifier: MIT
// Writes the calculator's seven sound cues as WAVE files into the folder given as the only
// argument. Every sample comes from fixed formulas and a fixed-seed noise source, so running it
// again writes the same files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assets/sounds/wave_writer.h"

namespace kestrix::assets {
namespace {

constexpr double Tau = 2.0 * std::numbers::pi;

// A small, fully specified noise source (xorshift32): the same sequence on every machine.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

struct Signal {
    int Rate;
    std::vector<double> Samples;

    double Time(std::size_t i) const { return static_cast<double>(i) / Rate; }
};

// A struck tone: a few partials, each dying away faster the higher it lies.
void AddStrike(Signal& signal, double start, double frequency, double amplitude, double decay,
               const std::vector<std::pair<double, double>>& partials) {
    for (std::size_t i = 0; i < signal.Samples.size(); ++i) {
        const double t = signal.Time(i) - start;
        if (t < 0.0) {
            continue;
        }
        const double attack = std::min(1.0, t / 0.004);
        double value = 0.0;
        for (const auto& [ratio, level] : partials) {
            value += level * std::exp(-t * ratio / decay) * std::sin(Tau * frequency * ratio * t);
        }
        signal.Samples[i] += amplitude * attack * value;
    }
}

// A plucked string (Karplus-Strong): a burst of noise circulating in a delay line that is
// gently low-passed, which rings at the line's pitch and mellows as it dies.
void AddPluck(Signal& signal, double start, double frequency, double amplitude, Noise& noise) {
    const auto period = static_cast<std::size_t>(std::lround(signal.Rate / frequency));
    std::vector<double> line(period);
    for (double& value : line) {
        value = noise.Next();
    }
    const auto first = static_cast<std::size_t>(std::lround(start * signal.Rate));
    for (std::size_t i = first, at = 0; i < signal.Samples.size(); ++i, at = (at + 1) % period) {
        const double next = line[(at + 1) % period];
        signal.Samples[i] += amplitude * line[at];
        line[at] = 0.996 * 0.5 * (line[at] + next);
    }
}

// Scales the sound to the wanted peak and lets it start and end at rest, so no cue clicks
// when it starts or is cut off.
std::vector<std::int16_t> Finish(Signal signal, double peak, double fadeSeconds) {
    double largest = 0.0;
    for (const double value : signal.Samples) {
        largest = std::max(largest, std::abs(value));
    }
    const double fade = fadeSeconds * signal.Rate;
    const auto count = static_cast<double>(signal.Samples.size());
    std::vector<std::int16_t> out;
    for (std::size_t i = 0; i < signal.Samples.size(); ++i) {
        const double index = static_cast<double>(i);
        const double edge = std::min({1.0, index / 8.0, (count - 1.0 - index) / fade});
        const double value = signal.Samples[i] / largest * peak * edge * 32767.0;
        out.push_back(static_cast<std::int16_t>(std::lround(value)));
    }
    return out;
}

Signal Silence(int rate, std::size_t frames) {
    return {rate, std::vector<double>(frames, 0.0)};
}

const std::vector<std::pair<double, double>> Bell = {
    {1.0, 1.0}, {2.0, 0.35}, {3.0, 0.12}, {4.2, 0.05}};
const std::vector<std::pair<double, double>> Soft = {{1.0, 1.0}, {2.0, 0.18}, {3.0, 0.04}};

// Start: a rising major arpeggio that settles on its octave.
std::vector<std::int16_t> Start() {
    Signal s = Silence(22050, 21859);
    const double notes[] = {523.25, 659.26, 783.99, 1046.50};
    for (int i = 0; i < 4; ++i) {
        AddStrike(s, 0.09 * i, notes[i], i == 3 ? 0.8 : 1.0, 0.30, Bell);
    }
    return Finish(std::move(s), 0.5, 0.08);
}

// Digit keys: a short, dry tap with a little bite of noise.
std::vector<std::int16_t> Click() {
    Signal s = Silence(22050, 1079);
    Noise noise(7);
    for (std::size_t i = 0; i < s.Samples.size(); ++i) {
        const double t = s.Time(i);
        s.Samples[i] = std::exp(-t / 0.006) * std::sin(Tau * 1750.0 * t) +
                       0.35 * std::exp(-t / 0.0015) * noise.Next();
    }
    return Finish(std::move(s), 0.4, 0.01);
}

// Operator keys: a tiny, bright tick, slightly different in each ear.
std::vector<std::int16_t> Tick() {
    constexpr std::size_t Frames = 679;
    Signal left = Silence(22050, Frames);
    Signal right = Silence(22050, Frames);
    AddStrike(left, 0.0, 2600.0, 1.0, 0.010, Soft);
    AddStrike(right, 0.0004, 2480.0, 0.9, 0.010, Soft);
    const std::vector<std::int16_t> l = Finish(std::move(left), 0.4, 0.008);
    const std::vector<std::int16_t> r = Finish(std::move(right), 0.36, 0.008);
    std::vector<std::int16_t> stereo;
    for (std::size_t i = 0; i < Frames; ++i) {
        stereo.push_back(l[i]);
        stereo.push_back(r[i]);
    }
    return stereo;
}

// Editing keys: a bubble pop, a quick downward glide.
std::vector<std::int16_t> Pop() {
    Signal s = Silence(22050, 3178);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.Samples.size(); ++i) {
        const double t = s.Time(i);
        const double frequency = 280.0 + 900.0 * std::exp(-t / 0.025);
        phase += Tau * frequency / s.Rate;
        s.Samples[i] = std::min(1.0, t / 0.002) * std::exp(-t / 0.035) * std::sin(phase);
    }
    return Finish(std::move(s), 0.5, 0.02);
}

// Functions: four strings of a G major chord strummed downward.
std::vector<std::int16_t> Strum() {
    Signal s = Silence(22050, 12243);
    Noise noise(11);
    const double strings[] = {196.00, 246.94, 293.66, 392.00};
    for (int i = 0; i < 4; ++i) {
        AddPluck(s, 0.022 * i, strings[i], 1.0, noise);
    }
    return Finish(std::move(s), 0.5, 0.06);
}

// Help: a gentle falling phrase, the start cue's answer.
std::vector<std::int16_t> Exit() {
    Signal s = Silence(22050, 24472);
    AddStrike(s, 0.00, 783.99, 0.9, 0.22, Soft);
    AddStrike(s, 0.16, 659.26, 0.9, 0.22, Soft);
    AddStrike(s, 0.32, 587.33, 0.9, 0.22, Soft);
    AddStrike(s, 0.48, 523.25, 1.0, 0.40, Soft);
    return Finish(std::move(s), 0.45, 0.15);
}

// Keypad roll: a breath of air, noise through a band-pass that sweeps up and back.
std::vector<std::int16_t> Air() {
    Signal s = Silence(44100, 26262);
    Noise noise(23);
    const double length = s.Time(s.Samples.size());
    double low = 0.0;
    double band = 0.0;
    for (std::size_t i = 0; i < s.Samples.size(); ++i) {
        const double x = s.Time(i) / length;
        const double centre = 500.0 + 1800.0 * std::sin(std::numbers::pi * x);
        const double f = 2.0 * std::sin(std::numbers::pi * centre / s.Rate);
        const double high = noise.Next() - low - 0.7 * band;
        band += f * high;
        low += f * band;
        s.Samples[i] = std::pow(std::sin(std::numbers::pi * x), 2.0) * band;
    }
    return Finish(std::move(s), 0.35, 0.02);
}

struct Cue {
    const char* Name;
    std::function<std::vector<std::uint8_t>()> Make;
};

std::function<std::vector<std::uint8_t>()> Mono(int rate, std::vector<std::int16_t> (*make)()) {
    return [rate, make] { return PcmWave(rate, 1, make()); };
}

int Run(const std::filesystem::path& folder) {
    const Cue cues[] = {
        {"RSTART", Mono(22050, Start)},
        {"RCLICK", Mono(22050, Click)},
        {"RTICK",
         [] {
             return MsAdpcmWave(22050, 2, 1024, Tick(),
                                {{"INAM", "Kestrix tick"},
                                 {"ICMT", "Cue of the operator, copy and paste keys"},
                                 {"ISFT", "kestrix-make-sounds"}});
         }},
        {"RPOP", Mono(22050, Pop)},
        {"RSTRUM", Mono(22050, Strum)},
        {"REXIT", Mono(22050, Exit)},
        {"RAIR", Mono(44100, Air)},
    };
    std::filesystem::create_directories(folder);
    for (const Cue& cue : cues) {
        const std::vector<std::uint8_t> bytes = cue.Make();
        const std::filesystem::path path = folder / (std::string(cue.Name) + ".wav");
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace
}  // namespace kestrix::assets

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    return kestrix::assets::Run(argv[1]);
}
