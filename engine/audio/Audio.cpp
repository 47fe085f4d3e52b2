#include "engine/audio/Audio.h"

#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/ClipBuilder.h"
#include "engine/audio/Clips.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {

// Declared in this order so the back end (and its device callback) goes before the mixer,
// and the builder's thread stops before either.
struct System {
    Mixer mixer;
    PlayLog log;
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    bool toldNoDevice = false;
    ClipBuilder builder;
};

System& system() {
    static System s;
    return s;
}

}  // namespace

void init(bool wantDevice) {
    System& s = system();
    if (s.backend->hasDevice() == wantDevice) return;
    s.builder.stop();
    s.backend = std::make_unique<NullAudioBackend>();
    if (!wantDevice) return;
    std::string why;
    if (auto device = SdlAudioBackend::open(s.mixer, why)) {
        s.backend = std::move(device);
        // Only a device needs samples: every clip is built ahead, off the game thread.
        clips::buildAhead(s.builder);
        return;
    }
    if (!s.toldNoDevice) log::error("no audio device: sound is off (" + why + ")");
    s.toldNoDevice = true;
}

void shutdown() { init(false); }

Mixer& mixer() { return system().mixer; }

PlayLog& playLog() { return system().log; }

const char* backendName() { return system().backend->name(); }

bool hasDevice() { return system().backend->hasDevice(); }

void waitForClips() { system().builder.waitIdle(); }

void reset() {
    system().mixer.stopAll();
    system().mixer.setHeld(false);
    system().log.clear();
    system().toldNoDevice = false;
}

}  // namespace engine::audio

namespace engine {

float AudioListener::volume() { return audio::mixer().masterVolume(); }

void AudioListener::setVolume(float volume) { audio::mixer().setMasterVolume(volume); }

}  // namespace engine
