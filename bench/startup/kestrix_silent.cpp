// SPDX-License-Identifier: MIT
#include <memory>

#include "app/run_kestrix.h"

namespace {

class NoSound final : public kestrix::desktop::SoundPlayer {
public:
    void PlayAsync(std::string_view) override {}
    void PlaySync(std::string_view) override {}
};

}  // namespace

// The calculator exactly as it starts, without the sound stack linked in: what start-up costs
// with no sound at all.
int main(int argc, char** argv) {
    return kestrix::app::RunKestrix(argc, argv, std::make_unique<NoSound>());
}
