#pragma once
// No device: nothing pulls from the mixer, so voices stand still until something calls
// Mixer::render (a test does). Plays are still recorded in the play log.
#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool hasDevice() const override { return false; }
};

}  // namespace engine
