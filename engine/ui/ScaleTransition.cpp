/*
 * Plays a scale tween on its object and keeps the resting scale in original_, which stop() puts
 * back. Enabling does nothing until start() has run, so the first play comes from there.
 */
#include "engine/ui/ScaleTransition.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void ScaleTransition::awake() { original_ = transform().localScale(); }

void ScaleTransition::start() {
    started_ = true;
    // The scale is already being animated here, so reading it again would store a passing value as
    // the original.
    if (playing_) return;  // played by hand already
    original_ = transform().localScale();
    if (playOnEnable) playForward();
}

void ScaleTransition::onEnable() {
    if (started_ && playOnEnable) playForward();
}

void ScaleTransition::onDisable() { stop(); }

void ScaleTransition::playForward() {
    stop();
    GameObject& object = gameObject();
    if (mode == Mode::Forward) {
        object.transform().setLocalScale(Vec3(0.0f));
        playing_ = tween::scale(object, original_, duration, ease).setIgnoreTimeScale(ignoreTimeScale).id();
        return;
    }
    playing_ = tween::scale(object, original_ * pulseScale, duration, tween::Ease::InOutQuad)
                   .setFrom(original_)
                   .setPingPong()
                   .setIgnoreTimeScale(ignoreTimeScale)
                   .id();
}

void ScaleTransition::stop() {
    // The id outlives a finished tween, so stopping then still resets the scale.
    if (!playing_) return;
    tween::cancel(playing_);
    playing_ = 0;
    transform().setLocalScale(original_);
}

bool ScaleTransition::isPlaying() const { return playing_ && tween::isRunning(playing_); }

}  // namespace engine::ui
