/*
 * Connects a clip player to the component callbacks: start plays the default clip unless one was
 * already chosen, and update advances by game time, posing joints only while in sight.
 */
#include "engine/render/Animation.h"

#include "engine/core/Time.h"
#include "engine/render/Visibility.h"

namespace engine {

AnimationClip& Animation::clip(std::string_view name) {
    if (AnimationClip* c = player_.find(name)) return *c;
    // Reset on each miss, so changes made through an earlier unknown name do not linger.
    scratch_ = AnimationClip{};
    return scratch_;
}

std::string_view Animation::currentClip() const {
    return player_.current() ? std::string_view(player_.current()->name) : std::string_view();
}

void Animation::start() {
    if (!player_.current() && !defaultClip.empty()) player_.play(defaultClip);
}

void Animation::update() { player_.advance(transform(), Time::deltaTime(), inSight(transform(), cullRadius)); }

}  // namespace engine
