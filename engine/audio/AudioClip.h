#pragma once
// A named, immutable buffer of mono samples at the mixer's rate. Clips are shared: a
// source and every voice playing it hold the same buffer. A synthesised clip may be made
// from a recipe that runs once, the first time its samples are needed, so a scene can
// name every clip without paying for the ones it never plays.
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

    AudioClip(std::string name, std::vector<float> samples) : name_(std::move(name)), samples_(std::move(samples)) {}
    AudioClip(std::string name, Recipe recipe) : name_(std::move(name)), recipe_(std::move(recipe)) {}

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const {
        std::call_once(built_, [this] {
            if (recipe_) samples_ = recipe_();
            recipe_ = nullptr;
        });
        return samples_;
    }
    size_t frames() const { return samples().size(); }
    float seconds() const { return static_cast<float>(frames()) / kSampleRate; }

private:
    std::string name_;
    mutable std::once_flag built_;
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
