#pragma once
// Mixes every playing voice into interleaved stereo. Sources send commands from the main
// thread; the output (a device callback, the frame clock or a test) pulls samples with
// render(). One mutex guards the voices; it is held only for short command updates and one
// render call. A voice that is stopped, replaced or stolen fades out over a few
// milliseconds instead of ending on a jump, which would click. The sum is not limited here:
// the master output's limiter does that (see Limiter).
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Mixer {
public:
    using SourceId = std::uint32_t;
    static constexpr int kSampleRate = AudioClip::kSampleRate;
    // Past this, a new voice replaces the oldest one-shot, so a run without a device
    // (where nothing ever finishes) stays bounded.
    static constexpr size_t kMaxVoices = 64;
    // Copies of one clip that may sound at once: a further play steals the oldest, so
    // coins picked up at magnet speed do not pile up into one loud roar.
    static constexpr size_t kCopiesPerClip = 4;
    static constexpr int kFadeFrames = 240;  // 5 ms

    struct SourceSettings {
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };

    // The source's settings apply to all of its voices at once, playing or not.
    void configure(SourceId source, const SourceSettings& settings);
    // Starts the source's main voice from the beginning, replacing the one it had.
    void play(SourceId source, ClipPtr clip);
    // Adds a voice that overlaps whatever the source already plays.
    void playOneShot(SourceId source, ClipPtr clip, float volumeScale);
    // Stops the main voice and the one-shots of a source.
    void stop(SourceId source);
    // Forgets a source that is gone.
    void release(SourceId source);
    bool isPlaying(SourceId source) const;
    // Voices sounding, those fading out after a stop not counted.
    size_t voiceCount() const;
    // Stops every voice and restores full master volume; source settings stay.
    void stopAll();

    void setMasterVolume(float volume);
    float masterVolume() const;

    // Writes the sum of every voice as frames * 2 interleaved floats and advances them.
    void render(float* out, int frames);
    std::uint64_t framesRendered() const;

private:
    struct Voice {
        SourceId source;
        ClipPtr clip;
        double position = 0.0;  // in clip samples
        float volumeScale = 1.0f;
        bool main = false;
        int fadeLeft = -1;        // frames left of a fade-out; -1 while not fading
        SourceSettings fadeWith;  // the source's settings when the fade began

        bool fading() const { return fadeLeft >= 0; }
    };

    void addVoice(Voice voice);
    // Starts the voice's fade-out; it keeps the settings it had, even if its source goes.
    void fadeOut(Voice& voice) const;
    void stealOldestCopy(const ClipPtr& clip);
    // Adds the voice's next `frames` samples into the stereo buffer; false once it ends.
    bool mixVoice(Voice& voice, const SourceSettings& settings, float* out, int frames) const;

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::unordered_map<SourceId, SourceSettings> sources_;
    float master_ = 1.0f;
    std::uint64_t framesRendered_ = 0;
};

}  // namespace engine
