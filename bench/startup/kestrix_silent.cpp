// SPDX-License-Identifier: MIT
#include <memory>

#include "app/run_kestrix.h"
#include "desktop/sound/silent_player.h"

// The calculator exactly as it starts, without the sound stack linked in: what start-up costs
// with no sound at all.
int main(int argc, char** argv) {
    return kestrix::app::RunKestrix(argc, argv, std::make_unique<kestrix::desktop::SilentPlayer>());
}
