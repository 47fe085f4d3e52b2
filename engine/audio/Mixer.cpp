/*
 * Commands edit the voice list and the settings table under the mutex, and each render call walks
 * the list, adding every voice to the output and dropping the finished ones. The private helpers
 * take no lock themselves: their callers already hold it, and locking again would deadlock. Voices
 * are appended and erased in order, so the list runs from oldest to newest, which is what the
 * stealing code relies on.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Mixer::configure(SourceId source, const SourceSettings& settings) {
    std::lock_guard lock(mutex_);
    sources_[source] = settings;
}

void Mixer::play(SourceId source, ClipPtr clip) {
    // A null clip changes nothing: the current main voice plays on.
    if (!clip) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.source == source && v.main) fadeOut(v);
    addVoice({source, std::move(clip), 0.0, 1.0f, true, -1, {}});
}

void Mixer::playOneShot(SourceId source, ClipPtr clip, float volumeScale) {
    if (!clip) return;
    std::lock_guard lock(mutex_);
    stealOldestCopy(clip);
    addVoice({source, std::move(clip), 0.0, volumeScale, false, -1, {}});
}

void Mixer::fadeOut(Voice& voice) const {
    // A voice already fading keeps its countdown; restarting it would jump the level back up.
    if (voice.fading()) return;
    auto it = sources_.find(voice.source);
    voice.fadeWith = it == sources_.end() ? SourceSettings{} : it->second;
    voice.fadeLeft = kFadeFrames;
}

void Mixer::stealOldestCopy(const ClipPtr& clip) {
    size_t copies = 0;
    Voice* oldest = nullptr;
    for (Voice& v : voices_) {
        // Copies are counted across all sources. Fading ones are left out, so each steal picks a
        // voice that still sounds: with four sounding, a fifth play fades the first and leaves
        // three plus the new one.
        if (v.fading() || v.main || v.clip != clip) continue;
        if (!oldest) oldest = &v;
        ++copies;
    }
    if (copies >= kCopiesPerClip) fadeOut(*oldest);
}

void Mixer::addVoice(Voice voice) {
    if (voices_.size() >= kMaxVoices) {
        // Main voices are passed over so that a burst of effects does not remove music; only when
        // every voice is a main one does the first in the list go. Fading voices still take up a
        // slot here.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.main; });
        voices_.erase(oldest == voices_.end() ? voices_.begin() : oldest);
    }
    voices_.push_back(std::move(voice));
}

void Mixer::stop(SourceId source) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.source == source) fadeOut(v);
}

void Mixer::release(SourceId source) {
    std::lock_guard lock(mutex_);
    // The fades must begin before the erase, because fadeOut copies the settings out of the table;
    // afterwards it would find none and fall back to the defaults.
    for (Voice& v : voices_)
        if (v.source == source) fadeOut(v);
    sources_.erase(source);
}

bool Mixer::isPlaying(SourceId source) const {
    std::lock_guard lock(mutex_);
    // A main voice still waiting for its clip to be built counts as playing.
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source == source && v.main && !v.fading(); });
}

size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.fading(); }));
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
    master_ = 1.0f;
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

std::uint64_t Mixer::framesRendered() const {
    std::lock_guard lock(mutex_);
    return framesRendered_;
}

void Mixer::render(float* out, int frames) {
    // Voices only add to the buffer, so it has to start at zero.
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](Voice& v) {
        auto it = sources_.find(v.source);
        // Looked up on each call, so a configure takes effect on sounding voices at the next
        // render.
        const SourceSettings settings = v.fading() ? v.fadeWith : it == sources_.end() ? SourceSettings{} : it->second;
        return !mixVoice(v, settings, out, frames);
    });
    framesRendered_ += static_cast<std::uint64_t>(frames);
}

bool Mixer::mixVoice(Voice& voice, const SourceSettings& settings, float* out, int frames) const {
    // A clip still being built keeps its voice waiting at the start.
    const std::vector<float>* built = voice.clip->readySamples();
    // A fading voice whose clip is not ready has made no sound yet, so it is dropped instead of
    // waiting.
    if (!built) return !voice.fading();
    const std::vector<float>& x = *built;
    const size_t n = x.size();
    const double length = static_cast<double>(n);
    const bool loop = voice.main && settings.loop;
    const float g = master_ * settings.volume * voice.volumeScale;
    for (int f = 0; f < frames; ++f) {
        // A fade can run out inside a buffer: its 240 frames scale from 240/240 down to 1/240,
        // then the voice ends.
        if (voice.fadeLeft == 0) return false;
        if (voice.position >= length) {
            // The empty-clip test also protects the fmod below from a zero length.
            if (!loop || n == 0) return false;
            // Keeps the fraction past the end, so the loop stays in time: length 100 at pitch 1.5
            // goes from 99 to 100.5, then to 0.5.
            voice.position = std::fmod(voice.position, length);
        }
        // Linear interpolation; a loop reads across its seam into its own start.
        const auto i = static_cast<size_t>(voice.position);
        const auto frac = static_cast<float>(voice.position - static_cast<double>(i));
        const float next = i + 1 < n ? x[i + 1] : (loop ? x[0] : 0.0f);
        float s = g * (x[i] + (next - x[i]) * frac);
        if (voice.fading()) s *= static_cast<float>(voice.fadeLeft--) / static_cast<float>(kFadeFrames);
        out[2 * f] += s;
        out[2 * f + 1] += s;
        voice.position += settings.pitch;
    }
    // Catches a voice that ended exactly with the buffer, so it is removed now and not one render
    // later.
    return voice.fadeLeft != 0 && (loop || voice.position < length);
}

}  // namespace engine
