#pragma once
// Animates its object's scale: Forward grows it from zero to its original scale (with
// an overshoot by default), Pulse swells it to pulseScale times the original and back
// for ever. With playOnEnable it plays before its first frame and whenever it is enabled
// again (so settings made right after adding it apply); disabling it stops the animation
// and puts the original scale back.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Tween.h"

namespace engine::ui {

class ScaleTransition : public Component {
public:
    enum class Mode { Forward, Pulse };

    Mode mode = Mode::Forward;
    float duration = 0.5f;                   // seconds; for Pulse, one swell or one shrink
    tween::Ease ease = tween::Ease::OutBack; // Forward's curve; Pulse always eases in and out
    float pulseScale = 1.1f;
    bool playOnEnable = true;
    bool ignoreTimeScale = false;

    // Starts the mode's animation from the beginning.
    void playForward();
    void stop();
    bool isPlaying() const;
    const Vec3& originalScale() const { return original_; }

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    Vec3 original_{1.0f};
    tween::TweenId playing_ = 0;
    bool started_ = false;
};

}  // namespace engine::ui
