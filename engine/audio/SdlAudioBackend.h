#pragma once
// An SDL2 output device whose callback pulls interleaved stereo floats from the mixer.
#include <SDL2/SDL_audio.h>

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Mixer;

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default output device; on failure returns null and puts SDL's reason in `why`.
    static std::unique_ptr<SdlAudioBackend> open(Mixer& mixer, std::string& why);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "sdl"; }
    bool hasDevice() const override { return true; }

private:
    explicit SdlAudioBackend(Mixer& mixer) : mixer_(mixer) {}
    static void pull(void* self, Uint8* stream, int bytes);

    Mixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace engine
