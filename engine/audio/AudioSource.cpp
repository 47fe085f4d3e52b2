/*
 * Fronts the shared mixer for one component: each source takes a fresh id from a counter, and its
 * commands reach the mixer under that id. Settings are held here and sent whole after every
 * change, starting in the constructor, and the destructor releases the id. Enabling may start
 * playback, disabling stops it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::uint32_t gNextSourceId = 1;
}

AudioSource::AudioSource() : id_(gNextSourceId++) { pushSettings(); }

AudioSource::~AudioSource() { audio::mixer().release(id_); }

void AudioSource::pushSettings() const { audio::mixer().configure(id_, settings_); }

void AudioSource::setClip(ClipPtr clip) {
    // Setting the clip it already has leaves the sound running; only a different pointer reaches
    // the stop below.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    audio::mixer().stop(id_);
}

void AudioSource::setVolume(float volume) {
    settings_.volume = std::clamp(volume, 0.0f, 1.0f);
    pushSettings();
}

void AudioSource::setPitch(float pitch) {
    settings_.pitch = std::clamp(pitch, 0.0f, 3.0f);
    pushSettings();
}

void AudioSource::setLoop(bool loop) {
    settings_.loop = loop;
    pushSettings();
}

void AudioSource::play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    audio::mixer().play(id_, clip_);
    record(*clip_, PlayEvent::Kind::Play);
}

void AudioSource::playOneShot(ClipPtr clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    // Logged before the call below, since `clip` is moved away there.
    record(*clip, PlayEvent::Kind::OneShot);
    audio::mixer().playOneShot(id_, std::move(clip), std::max(0.0f, volumeScale));
}

void AudioSource::stop() { audio::mixer().stop(id_); }

bool AudioSource::isPlaying() const { return audio::mixer().isPlaying(id_); }

void AudioSource::onEnable() {
    if (playOnAwake_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::record(const AudioClip& clip, PlayEvent::Kind kind) const {
    audio::playLog().record({clip.name(), gameObject().name(), id_, kind, Time::time()});
}

}  // namespace engine
