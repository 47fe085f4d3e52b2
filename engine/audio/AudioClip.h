#pragma once
// A named, immutable buffer of mono samples at the mixer's rate. Clips are shared: a
// source and every voice playing it hold the same buffer. A synthesised clip may be made
// from a recipe that runs once, on a builder thread ahead of need (see ClipBuilder) or
// the first time samples() is asked for. The mixer never builds a clip: it reads
// readySamples() and keeps a voice of an unfinished clip waiting at its start.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 48000;
    using Recipe = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples) : name_(std::move(name)), samples_(std::move(samples)) {
        ready_.store(true, std::memory_order_release);
    }
    AudioClip(std::string name, Recipe recipe) : name_(std::move(name)), recipe_(std::move(recipe)) {}

    const std::string& name() const { return name_; }
    // Runs the recipe if nobody has yet; a second caller waits for the first.
    void build() const {
        if (ready()) return;
        std::call_once(built_, [this] {
            if (recipe_) samples_ = recipe_();
            recipe_ = nullptr;
            ready_.store(true, std::memory_order_release);
        });
    }
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // The samples, building them first when they are not ready: for tools and tests.
    const std::vector<float>& samples() const {
        build();
        return samples_;
    }
    // The samples once built, else null; never waits.
    const std::vector<float>* readySamples() const { return ready() ? &samples_ : nullptr; }
    size_t frames() const { return samples().size(); }
    float seconds() const { return static_cast<float>(frames()) / kSampleRate; }

private:
    std::string name_;
    mutable std::once_flag built_;
    mutable std::atomic<bool> ready_{false};
    mutable std::vector<float> samples_;
    mutable Recipe recipe_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

inline ClipPtr makeClip(std::string name, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

inline ClipPtr makeClip(std::string name, AudioClip::Recipe recipe) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(recipe));
}

}  // namespace engine
