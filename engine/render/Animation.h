#pragma once
// The clip player on a character model: named clips posing the model's joints (child
// objects found by name), played or cross-faded by name on game time, so it freezes
// while the time scale is 0. Unknown clip names are ignored.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/AnimationPlayer.h"

namespace engine {

class Animation : public Component {
public:
    // Played before the first frame when nothing else has been started.
    std::string defaultClip;
    // Above 0: while no camera sees the cube of this half size around the object, the
    // clips run on but the joints are left as they are.
    float cullRadius = 0.0f;

    AnimationClip& addClip(AnimationClip clip) { return player_.add(std::move(clip)); }
    bool hasClip(std::string_view name) const { return player_.find(name) != nullptr; }
    // The named clip, to change its speed or wrap; an unknown name gives a scratch clip
    // whose changes go nowhere.
    AnimationClip& clip(std::string_view name);
    void setSpeed(std::string_view name, float speed) { clip(name).speed = speed; }

    void play(std::string_view name) { player_.play(name); }
    void crossFade(std::string_view name, float fadeSeconds = 0.3f) { player_.crossFade(name, fadeSeconds); }
    void stop() { player_.stop(); }
    // True while the clip is the current one and still running: a Once clip stops at
    // its end, a looping one runs until another clip replaces it.
    bool isPlaying(std::string_view name) const { return player_.isPlaying(name); }
    bool isPlaying() const { return player_.isPlaying(); }
    // Name of the clip played last, empty when none.
    std::string_view currentClip() const;

    void start() override;
    void update() override;

private:
    AnimationPlayer player_;
    AnimationClip scratch_;
};

}  // namespace engine
