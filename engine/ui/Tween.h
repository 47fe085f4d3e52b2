#pragma once
// Scale tweens: an object's localScale moves from where it is to a target over a time
// along an easing curve. Tweens advance once a frame on game time (they stand still at
// time scale 0) unless told to ignore the time scale; a tween whose object is destroyed
// is dropped. They run on a hidden object of the persistent scene, made at first use.
//
//     tween::scale(popup, Vec3(1), 0.25f).setDelay(0.1f).setOnComplete([] { ... });
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

namespace tween {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

// The overshoot of OutBack: about 10% past the target.
inline constexpr float kBackOvershoot = 1.70158f;

// Progress 0..1 through the curve for time t in 0..1 (OutBack rises above 1 on the way).
float evaluate(Ease ease, float t);

using TweenId = std::uint32_t;

// Names a running tween; its setters change it while it runs and do nothing after.
class Tween {
public:
    explicit Tween(TweenId id) : id_(id) {}
    TweenId id() const { return id_; }

    Tween& setDelay(float seconds);
    Tween& setOnComplete(std::function<void()> done);
    Tween& setIgnoreTimeScale(bool ignore = true);
    // Back and forth between the start and the target for ever (no completion).
    Tween& setPingPong(bool on = true);
    // Starts from this scale instead of the object's scale when the tween begins.
    Tween& setFrom(const Vec3& from);

private:
    TweenId id_;
};

Tween scale(GameObject& object, const Vec3& target, float seconds, Ease ease = Ease::OutBack);
// Stops tweens without completing them.
void cancel(GameObject& object);
void cancel(TweenId id);
void cancelAll();
bool isTweening(const GameObject& object);
bool isRunning(TweenId id);
size_t runningCount();

}  // namespace tween
}  // namespace engine
