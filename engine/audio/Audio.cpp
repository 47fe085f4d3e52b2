#include "engine/audio/Audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/ClipBuilder.h"
#include "engine/audio/Clips.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {

// The master output and its capture. The device thread and the game thread both reach
// it (one plays, the other starts and ends a capture), so one mutex guards it.
struct Output {
    std::mutex mutex;
    Limiter limiter{kCeiling};
    WavWriter capture;
    bool frameClock = false;            // the frame clock drives the output into the capture
    double clockSeconds = 0.0;          // frame time since the capture began
    std::uint64_t framesCaptured = 0;   // frames the frame clock has rendered
};

// Declared in this order so the back end (and its device callback) goes before the mixer
// and the output, and the builder's thread stops before either.
struct System {
    Mixer mixer;
    PlayLog log;
    Output output;
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    bool toldNoDevice = false;
    ClipBuilder builder;
};

System& system() {
    static System s;
    return s;
}

void renderLocked(System& s, float* out, int frames) {
    s.mixer.render(out, frames);
    for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i) out[i] *= kMasterGain;
    s.output.limiter.process(out, frames);
    if (s.output.capture.isOpen()) s.output.capture.write(out, static_cast<size_t>(frames));
}

}  // namespace

void init(bool wantDevice) {
    System& s = system();
    if (s.backend->hasDevice() == wantDevice) return;
    s.builder.stop();
    s.backend = std::make_unique<NullAudioBackend>();
    if (!wantDevice) return;
    std::string why;
    if (auto device = SdlAudioBackend::open(renderOutput, why)) {
        s.backend = std::move(device);
        // Only a device needs samples: every clip is built ahead, off the game thread.
        clips::buildAhead(s.builder);
        return;
    }
    if (!s.toldNoDevice) log::error("no audio device: sound is off (" + why + ")");
    s.toldNoDevice = true;
}

void shutdown() {
    std::string error;
    if (!endCapture(error)) log::error(error);
    init(false);
}

Mixer& mixer() { return system().mixer; }

PlayLog& playLog() { return system().log; }

const char* backendName() { return system().backend->name(); }

bool hasDevice() { return system().backend->hasDevice(); }

void waitForClips() { system().builder.waitIdle(); }

void reset() {
    system().mixer.stopAll();
    system().log.clear();
    system().toldNoDevice = false;
}

void renderOutput(float* out, int frames) {
    System& s = system();
    std::lock_guard lock(s.output.mutex);
    renderLocked(s, out, frames);
}

bool captureTo(const std::filesystem::path& file, std::string& error) {
    System& s = system();
    const bool frameClock = !s.backend->hasDevice();
    // The frame clock must never meet a clip still being built: the file would then
    // depend on how fast the builder ran.
    if (frameClock) {
        clips::buildAhead(s.builder);
        s.builder.waitIdle();
    }
    std::lock_guard lock(s.output.mutex);
    if (!s.output.capture.open(file, Mixer::kSampleRate, error)) return false;
    s.output.frameClock = frameClock;
    s.output.clockSeconds = 0.0;
    s.output.framesCaptured = 0;
    return true;
}

void advance(double seconds) {
    System& s = system();
    std::lock_guard lock(s.output.mutex);
    Output& o = s.output;
    if (!o.frameClock || !o.capture.isOpen()) return;
    o.clockSeconds += seconds;
    const auto due = static_cast<std::uint64_t>(std::llround(o.clockSeconds * Mixer::kSampleRate));
    std::array<float, 2 * 1024> block{};
    while (o.framesCaptured < due) {
        const auto frames = static_cast<int>(std::min<std::uint64_t>(due - o.framesCaptured, block.size() / 2));
        renderLocked(s, block.data(), frames);
        o.framesCaptured += static_cast<std::uint64_t>(frames);
    }
}

bool endCapture(std::string& error) {
    System& s = system();
    std::lock_guard lock(s.output.mutex);
    s.output.frameClock = false;
    return s.output.capture.close(error);
}

}  // namespace engine::audio

namespace engine {

float AudioListener::volume() { return audio::mixer().masterVolume(); }

void AudioListener::setVolume(float volume) { audio::mixer().setMasterVolume(volume); }

}  // namespace engine
