/*
 * Animates the local scale of game objects over time. scale() queues a Running entry in the single
 * TweenRunner and returns a handle that holds just its id; the setters look the entry up again on
 * each call and do nothing once it is over. TweenRunner::update() steps the entries each frame,
 * removes the finished ones and then calls their completion handlers. Cancelling only marks
 * entries, which the next update removes.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::tween {
namespace {

struct Running {
    TweenId id = 0;
    Ref<GameObject> object;
    // Empty until the first step after the delay, which fills in the object's scale at that moment
    // unless setFrom() has set one.
    std::optional<Vec3> from;
    Vec3 to{1.0f};
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    Ease ease = Ease::OutBack;
    bool ignoreTimeScale = false;
    bool pingPong = false;
    bool over = false;       // finished, cancelled or dropped: removed after this frame's step
    bool completed = false;  // reached the target
    std::function<void()> onComplete;
};

// Advances every tween after the frame's updates begin; lives on a hidden persistent
// object, so tweens end with the world.
class TweenRunner : public Component {
public:
    ~TweenRunner() override {
        if (instance == this) instance = nullptr;
    }
    // Does not create a runner, so cancelling or querying before the first tween has no side
    // effects.
    static TweenRunner* find() { return instance; }
    static TweenRunner& get() {
        if (instance) return *instance;
        World& world = World::current();
        GameObject& object = world.createObject("TweenRunner");
        world.dontDestroyOnLoad(object);
        instance = &object.addComponent<TweenRunner>();
        return *instance;
    }

    // The pointer is good only until the tweens vector grows or is erased from, so don't keep it
    // across scale() or an update.
    Running* byId(TweenId id) {
        for (Running& t : tweens)
            if (t.id == id && !t.over) return &t;
        return nullptr;
    }

    void update() override;

    std::vector<Running> tweens;
    TweenId nextId = 1;

private:
    static inline TweenRunner* instance = nullptr;
    // Moves a tween on by one frame; false once it has completed or lost its object.
    static bool step(Running& t);
};

// Runs from 0 to 1 but rises above 1 on the way: u is -1 at the start, giving 1 - c3 + c1 = 0, and
// 0 at the end.
float outBack(float t) {
    const float c1 = kBackOvershoot, c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

void TweenRunner::update() {
    // Tweens started by a completion handler wait for the next frame.
    const size_t count = tweens.size();
    // Handlers run after the loop because one may call scale(), whose push_back can reallocate
    // tweens and leave t dangling.
    std::vector<std::function<void()>> finished;
    for (size_t i = 0; i < count; ++i) {
        Running& t = tweens[i];
        if (t.over) continue;
        if (step(t)) continue;
        t.over = true;
        // Cancelled tweens and those whose object is gone end without calling their handler.
        if (t.completed && t.onComplete) finished.push_back(std::move(t.onComplete));
    }
    // Erased first, so a handler already sees its own tween as ended. Handlers collected this
    // frame all run, even if an earlier one calls cancelAll().
    std::erase_if(tweens, [](const Running& t) { return t.over; });
    for (auto& done : finished) done();
}

bool TweenRunner::step(Running& t) {
    GameObject* object = t.object.get();
    if (!object) return false;
    float dt = t.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (t.delay > 0.0f) {
        t.delay -= dt;
        if (t.delay > 0.0f) return true;
        // Time left over from the delay goes into the animation: a delay of 0.05 and a step of
        // 0.08 start it 0.03 in.
        dt = -t.delay;
    }
    Transform& transform = object->transform();
    if (!t.from) t.from = transform.localScale();
    t.elapsed += dt;
    // A duration of 0 lands here on the first step after the delay. Ping-pong tweens skip this and
    // run until cancelled or their object is gone.
    if (!t.pingPong && t.elapsed >= t.duration) {
        transform.setLocalScale(t.to);
        t.completed = true;
        return false;
    }
    float phase = t.duration > 0.0f ? t.elapsed / t.duration : 1.0f;
    if (t.pingPong) {
        // Folds time into a there-and-back cycle of two durations: a phase of 1.5 becomes 0.5 on
        // the way back.
        phase = std::fmod(phase, 2.0f);
        if (phase > 1.0f) phase = 2.0f - phase;
    }
    // OutBack yields factors above 1, so mix goes past the target before settling.
    transform.setLocalScale(glm::mix(*t.from, t.to, evaluate(t.ease, phase)));
    return true;
}

template <class Fn>
void withTween(TweenId id, Fn fn) {
    if (TweenRunner* runner = TweenRunner::find())
        if (Running* t = runner->byId(id)) fn(*t);
}

}  // namespace

// Only the input is clamped; the result can exceed 1 with OutBack.
float evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutBack: return outBack(t);
    }
    return t;
}

Tween& Tween::setDelay(float seconds) {
    withTween(id_, [&](Running& t) { t.delay = seconds; });
    return *this;
}

Tween& Tween::setOnComplete(std::function<void()> done) {
    withTween(id_, [&](Running& t) { t.onComplete = std::move(done); });
    return *this;
}

Tween& Tween::setIgnoreTimeScale(bool ignore) {
    withTween(id_, [&](Running& t) { t.ignoreTimeScale = ignore; });
    return *this;
}

// elapsed is never wrapped, so switching this off after a full duration completes the tween on its
// next step.
Tween& Tween::setPingPong(bool on) {
    withTween(id_, [&](Running& t) { t.pingPong = on; });
    return *this;
}

Tween& Tween::setFrom(const Vec3& from) {
    withTween(id_, [&](Running& t) { t.from = from; });
    return *this;
}

// Tweens already running on the object are left alone; if several overlap, the one added last sets
// the scale last each frame. Negative durations become 0.
Tween scale(GameObject& object, const Vec3& target, float seconds, Ease ease) {
    TweenRunner& runner = TweenRunner::get();
    Running t;
    t.id = runner.nextId++;
    t.object.set(&object);
    t.to = target;
    t.duration = std::max(seconds, 0.0f);
    t.ease = ease;
    runner.tweens.push_back(std::move(t));
    return Tween(runner.tweens.back().id);
}

// The object keeps the scale it has reached.
void cancel(GameObject& object) {
    if (TweenRunner* runner = TweenRunner::find())
        for (Running& t : runner->tweens)
            if (t.object.get() == &object) t.over = true;
}

void cancel(TweenId id) {
    withTween(id, [](Running& t) { t.over = true; });
}

void cancelAll() {
    if (TweenRunner* runner = TweenRunner::find())
        for (Running& t : runner->tweens) t.over = true;
}

bool isTweening(const GameObject& object) {
    TweenRunner* runner = TweenRunner::find();
    if (!runner) return false;
    return std::any_of(runner->tweens.begin(), runner->tweens.end(),
                       [&](const Running& t) { return !t.over && t.object.get() == &object; });
}

bool isRunning(TweenId id) {
    TweenRunner* runner = TweenRunner::find();
    return runner && runner->byId(id);
}

size_t runningCount() {
    TweenRunner* runner = TweenRunner::find();
    if (!runner) return 0;
    return static_cast<size_t>(std::count_if(runner->tweens.begin(), runner->tweens.end(),
                                             [](const Running& t) { return !t.over; }));
}

}  // namespace engine::tween
