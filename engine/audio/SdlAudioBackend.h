#pragma once
// An SDL2 output device whose callback pulls interleaved stereo floats from the output.
#include <SDL2/SDL_audio.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Fills `frames` interleaved stereo frames; called on the device's thread.
    using Pull = std::function<void(float* out, int frames)>;
    // Opens the default output device; on failure returns null and puts SDL's reason in `why`.
    static std::unique_ptr<SdlAudioBackend> open(Pull source, std::string& why);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "sdl"; }
    bool hasDevice() const override { return true; }

private:
    explicit SdlAudioBackend(Pull source) : source_(std::move(source)) {}
    static void pull(void* self, Uint8* stream, int bytes);

    Pull source_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace engine
