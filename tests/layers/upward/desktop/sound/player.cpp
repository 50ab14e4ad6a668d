// SPDX-License-Identifier: MIT
// An adapter draws nothing, and speaks of what it does, not of the forms that use it.
#include "platform/gdi/device_context.h"

// Plays the cue when TForm1 opens.
void Play();
