#pragma once
// Plays clips on its object: one main voice (play/stop, may loop) and any number of
// overlapping one-shots. Volume and pitch apply to everything the source plays, at once.
// A source stops when its object is deactivated or destroyed.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/PlayLog.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    std::uint32_t id() const { return id_; }

    const ClipPtr& clip() const { return clip_; }
    // A new clip stops the main voice, so a source only ever plays its own clip.
    void setClip(ClipPtr clip);
    float volume() const { return settings_.volume; }
    void setVolume(float volume);  // 0..1
    // Playback rate: 2 plays twice as fast and an octave up. 0..3.
    float pitch() const { return settings_.pitch; }
    void setPitch(float pitch);
    bool loop() const { return settings_.loop; }
    void setLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Restarts the clip from its beginning. Nothing happens without a clip or while the
    // source is inactive.
    void play();
    void playOneShot(ClipPtr clip, float volumeScale = 1.0f);
    // Stops the main voice and every one-shot of this source.
    void stop();
    // Whether the main voice is playing (one-shots do not count).
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;

private:
    void pushSettings() const;
    void record(const AudioClip& clip, PlayEvent::Kind kind) const;

    std::uint32_t id_;
    ClipPtr clip_;
    Mixer::SourceSettings settings_;
    bool playOnAwake_ = false;
};

}  // namespace engine
