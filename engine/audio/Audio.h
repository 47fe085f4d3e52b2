#pragma once
// The audio system: one mixer, one play log and the active back end. Until init() is
// called (and whenever no device can be opened) the null back end is active, so sources
// work everywhere, silently.
#include "engine/audio/Mixer.h"
#include "engine/audio/PlayLog.h"

namespace engine::audio {

// With wantDevice, opens the output device and starts building every clip on a worker
// thread; when the device fails, stays on the null back end and says so once on stderr.
// Without it, closes any open device (letting the clip in hand finish building).
void init(bool wantDevice);
void shutdown();
Mixer& mixer();
PlayLog& playLog();
const char* backendName();
// Blocks until the clips queued by init() are built. For tests and benchmarks.
void waitForClips();
bool hasDevice();
// Silences every voice, lets the mixer go on (not held), clears the play log, restores full listener volume and lets a
// missing device be reported again. For tests.
void reset();

}  // namespace engine::audio
