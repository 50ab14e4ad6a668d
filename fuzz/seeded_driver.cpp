// SPDX-License-Identifier: MIT
// Runs a fuzz target as a plain test, with any compiler: a fixed number of inputs from a seeded
// generator, the same on every run. With seed files the inputs are those files with a few
// random edits each (bytes changed, 32-bit fields set to extremes, runs inserted, cut or
// dropped); without, they are random bytes. An input that takes longer than the time limit is
// written out and the run fails, since a caller would be left waiting on it.
#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

constexpr unsigned TimeLimitSeconds = 10;
constexpr std::size_t RandomInputLimit = 600;

class Random {
public:
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : Next() % bound; }

private:
    std::uint32_t state_ = 0x9E3779B9U;
};

void Edit(std::string& input, Random& random) {
    static constexpr std::uint32_t Extremes[] = {0,          1,          2,          0x7FFFFFFF,
                                                 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE, 0x10000};
    // Headers sit at the start, so most edits land there.
    const std::size_t span =
        random.Below(4) != 0 ? std::min<std::size_t>(input.size(), 128) : input.size();
    const std::size_t at = random.Below(span);
    switch (random.Below(5)) {
        case 0:
            if (!input.empty()) {
                input[at] = static_cast<char>(random.Next());
            }
            break;
        case 1:
            if (at + 4 <= input.size()) {
                std::uint32_t value = random.Below(2) != 0
                                          ? Extremes[random.Below(std::size(Extremes))]
                                          : random.Next() % 0x10000;
                for (std::size_t i = 0; i < 4; ++i, value >>= 8) {
                    input[at + i] = static_cast<char>(value);
                }
            }
            break;
        case 2:
            input.insert(at, random.Below(16) + 1, static_cast<char>(random.Next()));
            break;
        case 3:
            input.erase(at, random.Below(64) + 1);
            break;
        default:
            input.resize(at);
            break;
    }
}

std::string current;

// Only calls that are safe in a signal handler: the input is written as it stands.
extern "C" void TimedOut(int) {
    static constexpr char Message[] =
        "an input ran past the time limit; it is in timeout-input.bin\n";
    const int out = open("timeout-input.bin", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        [[maybe_unused]] const auto written = write(out, current.data(), current.size());
        close(out);
    }
    [[maybe_unused]] const auto written = write(2, Message, sizeof Message - 1);
    _exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    const long rounds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    std::vector<std::string> seeds;
    for (int i = 2; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read seed %s\n", argv[i]);
            return 2;
        }
        seeds.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::signal(SIGALRM, TimedOut);
    Random random;
    for (long round = 0; round < rounds; ++round) {
        if (seeds.empty()) {
            current.resize(random.Below(RandomInputLimit + 1));
            for (char& c : current) {
                c = static_cast<char>(random.Next());
            }
        } else {
            current = seeds[random.Below(seeds.size())];
            for (std::size_t edits = random.Below(4) + 1; edits > 0; --edits) {
                Edit(current, random);
            }
        }
        alarm(TimeLimitSeconds);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(current.data()),
                               current.size());
        alarm(0);
    }
    std::printf("%ld inputs, no fault\n", rounds);
    return 0;
}
