/*
 * Picks a state from the bools on each update and passes its clip to the player when the state
 * changes. The player is then advanced whether or not anything changed, so clips and fades keep
 * running between changes.
 */
#include "engine/render/Animator.h"

#include "engine/core/Time.h"
#include "engine/render/Visibility.h"

namespace engine {

void Animator::addState(std::string clip, std::string parameter, bool when) {
    states_.push_back({std::move(clip), std::move(parameter), when});
}

void Animator::setBool(std::string_view name, bool value) {
    for (auto& [key, v] : bools_)
        if (key == name) {
            v = value;
            return;
        }
    bools_.emplace_back(std::string(name), value);
}

bool Animator::getBool(std::string_view name) const {
    for (const auto& [key, v] : bools_)
        if (key == name) return v;
    return false;
}

std::string_view Animator::currentState() const {
    return current_ >= 0 ? std::string_view(states_[static_cast<size_t>(current_)].clip) : std::string_view();
}

int Animator::matchingState() const {
    for (size_t i = 0; i < states_.size(); ++i) {
        const State& s = states_[i];
        // A bool that was never set reads as false, so a state with when = false matches from the
        // start.
        if (s.parameter.empty() || getBool(s.parameter) == s.when) return static_cast<int>(i);
    }
    return -1;
}

void Animator::update() {
    const int next = matchingState();
    // With no match the current state stays in force and its clip runs on.
    if (next >= 0 && next != current_) {
        const std::string& clip = states_[static_cast<size_t>(next)].clip;
        // The first state snaps into place; later changes blend.
        if (current_ < 0)
            player_.play(clip);
        else
            player_.crossFade(clip, transitionSeconds);
        current_ = next;
    }
    // Speed scales the time step itself, so it also scales fades: at speed 2 a 0.25 s transition
    // takes 0.125 s.
    player_.advance(transform(), Time::deltaTime() * speed, inSight(transform(), cullRadius));
}

}  // namespace engine
