#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Mixer::configure(SourceId source, const SourceSettings& settings) {
    std::lock_guard lock(mutex_);
    sources_[source] = settings;
}

void Mixer::play(SourceId source, ClipPtr clip) {
    if (!clip) return;
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.source == source && v.main; });
    addVoice({source, std::move(clip), 0.0, 1.0f, true});
}

void Mixer::playOneShot(SourceId source, ClipPtr clip, float volumeScale) {
    if (!clip) return;
    std::lock_guard lock(mutex_);
    addVoice({source, std::move(clip), 0.0, volumeScale, false});
}

void Mixer::addVoice(Voice voice) {
    if (voices_.size() >= kMaxVoices) {
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.main; });
        voices_.erase(oldest == voices_.end() ? voices_.begin() : oldest);
    }
    voices_.push_back(std::move(voice));
}

void Mixer::stop(SourceId source) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
}

void Mixer::release(SourceId source) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
    sources_.erase(source);
}

bool Mixer::isPlaying(SourceId source) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source && v.main; });
}

size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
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

void Mixer::setHeld(bool held) {
    std::lock_guard lock(mutex_);
    held_ = held;
}

bool Mixer::held() const {
    std::lock_guard lock(mutex_);
    return held_;
}

void Mixer::render(float* out, int frames) {
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    std::lock_guard lock(mutex_);
    if (held_) return;
    std::erase_if(voices_, [&](Voice& v) {
        auto it = sources_.find(v.source);
        const SourceSettings settings = it == sources_.end() ? SourceSettings{} : it->second;
        return !mixVoice(v, settings, out, frames);
    });
    for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    framesRendered_ += static_cast<std::uint64_t>(frames);
}

bool Mixer::mixVoice(Voice& voice, const SourceSettings& settings, float* out, int frames) const {
    // A clip still being built keeps its voice waiting at the start.
    const std::vector<float>* built = voice.clip->readySamples();
    if (!built) return true;
    const std::vector<float>& x = *built;
    const size_t n = x.size();
    const double length = static_cast<double>(n);
    const bool loop = voice.main && settings.loop;
    const float g = master_ * settings.volume * voice.volumeScale;
    for (int f = 0; f < frames; ++f) {
        if (voice.position >= length) {
            if (!loop || n == 0) return false;
            voice.position = std::fmod(voice.position, length);
        }
        // Linear interpolation; a loop reads across its seam into its own start.
        const auto i = static_cast<size_t>(voice.position);
        const auto frac = static_cast<float>(voice.position - static_cast<double>(i));
        const float next = i + 1 < n ? x[i + 1] : (loop ? x[0] : 0.0f);
        const float s = g * (x[i] + (next - x[i]) * frac);
        out[2 * f] += s;
        out[2 * f + 1] += s;
        voice.position += settings.pitch;
    }
    return loop || voice.position < length;
}

}  // namespace engine
