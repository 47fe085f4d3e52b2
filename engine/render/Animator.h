#pragma once
// A small state machine over clips: bool parameters pick the state, each state plays
// one clip on the model's joints, and a change of state cross-fades. Runs on game time,
// scaled by its own playback speed.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimationPlayer.h"

namespace engine {

class Animator : public Component {
public:
    float speed = 1.0f;               // playback rate of every state
    float transitionSeconds = 0.25f;  // cross-fade between states
    // Above 0: while no camera sees the cube of this half size around the object, the
    // states and clips run on but the joints are left as they are.
    float cullRadius = 0.0f;

    AnimationClip& addClip(AnimationClip clip) { return player_.add(std::move(clip)); }
    // A state plays `clip` while bool `parameter` equals `when`; the first matching
    // state in the order added wins, and one without a parameter always matches.
    void addState(std::string clip, std::string parameter = {}, bool when = true);

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;  // false until set

    // Clip of the state in force, empty before the first matching update.
    std::string_view currentState() const;
    bool isPlaying(std::string_view clip) const { return player_.isPlaying(clip); }

    void update() override;

private:
    struct State {
        std::string clip;
        std::string parameter;
        bool when = true;
    };

    int matchingState() const;

    AnimationPlayer player_;
    std::vector<State> states_;
    std::vector<std::pair<std::string, bool>> bools_;
    int current_ = -1;
};

}  // namespace engine
