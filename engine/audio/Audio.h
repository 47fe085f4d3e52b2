#pragma once
// The audio system: one mixer, one play log, the master output and the active back end.
// Until init() is called (and whenever no device can be opened) the null back end is
// active, so sources work everywhere, silently.
//
// The master output is what a listener hears: the mixer's sum at the master gain, through
// a look-ahead limiter whose ceiling leaves room for the peaks between samples, so nothing
// ever reaches full scale. A device pulls it; without one, a capture to a file can be
// driven by the frame clock instead, so a seeded headless run writes the same file every
// time.
#include <filesystem>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/audio/PlayLog.h"

namespace engine::audio {

// The limiter's ceiling: -2.5 dBFS on samples keeps the true peak under -1 dBFS.
inline constexpr float kCeiling = 0.75f;
// What the master output adds to the mixer's sum: the music is made with peaks well below
// full scale, and this brings the whole mix to about -16 LUFS.
inline constexpr float kMasterGain = 1.6f;

// With wantDevice, opens the output device and starts building every clip on a worker
// thread; when the device fails, stays on the null back end and says so once on stderr.
// Without it, closes any open device (letting the clip in hand finish building).
void init(bool wantDevice);
// Ends any capture and closes the device.
void shutdown();
Mixer& mixer();
PlayLog& playLog();
const char* backendName();
// Blocks until the clips queued by init() are built. For tests and benchmarks.
void waitForClips();
bool hasDevice();
// Silences every voice, clears the play log, restores full listener volume and lets a
// missing device be reported again. For tests.
void reset();

// Fills `frames` interleaved stereo frames of the master output and advances every voice.
void renderOutput(float* out, int frames);

// Writes the master output to a 48 kHz stereo float WAV file from now until shutdown().
// With a device, what it plays is written; without one the frame clock drives the output
// (see advance) and every clip is built first, so no voice waits for one. On failure
// returns false with a message naming the file.
bool captureTo(const std::filesystem::path& file, std::string& error);
// Without a device, renders the output for `seconds` more of the frame clock into the
// capture. Does nothing with a device or without a capture.
void advance(double seconds);
// Ends the capture; false, with a message, when the file could not be written whole.
bool endCapture(std::string& error);

}  // namespace engine::audio
