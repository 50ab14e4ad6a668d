// SPDX-License-Identifier: MIT
#pragma once

namespace kestrix::app {

// When the connection to the X server breaks, the window system's plugin says so and ends the
// process with exit(), which runs the process's static destructors while the program's windows
// and its sound thread are still alive. Call this before the application object is made: from
// then on that end is immediate, with the same message and exit status 1, and nothing is torn
// down halfway. Without a display there is nothing left to hide and nobody left to hear a cue.
void EndAtOnceWhenTheDisplayIsLost();

}  // namespace kestrix::app
