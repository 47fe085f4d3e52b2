#pragma once
// The one listener: its volume scales everything that plays (0 mutes all sound).
namespace engine {

class AudioListener {
public:
    static float volume();
    static void setVolume(float volume);  // clamped to 0..1
};

}  // namespace engine
