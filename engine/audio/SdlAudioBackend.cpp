/*
 * Connects an SDL output device to a pull function: SDL's audio thread asks for bytes, and the
 * callback passes the request on as stereo float frames. Opening starts the audio subsystem, then
 * the device, then playback, and the destructor undoes this in reverse.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include "engine/audio/Mixer.h"  // the sample rate

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(Pull source, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(std::move(source)));
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::pull;
    // The heap object keeps its address when the unique_ptr is returned, so the callback's pointer
    // stays valid.
    want.userdata = backend.get();
    // No allowed changes: SDL converts to whatever the device really runs at.
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (backend->device_ == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; callbacks start here, once device_ is set.
    SDL_PauseAudioDevice(backend->device_, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) return;  // SDL was already shut down as a whole
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::pull(void* self, Uint8* stream, int bytes) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    // One frame is 8 bytes, so 8192 bytes are 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    backend.source_(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
