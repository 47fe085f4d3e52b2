#pragma once
// Base of every behaviour. The frame loop calls the hooks in this order: awake on
// creation, onEnable when it becomes active, start before its first step, then each
// frame fixedUpdate (per fixed step), update and lateUpdate; onDisable when it stops
// being active, onDestroy when it goes. Trigger contacts arrive between steps.
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Routine;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}

    // Delayed calls by operation name, on game time; they die with the component and keep
    // running while it is disabled or its object inactive.
    void invoke(const std::string& name, float delay, std::function<void()> call);
    void invokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

    // Starts a timed routine owned by this component: it runs at once up to its first
    // wait and stops when the object is deactivated or destroyed. On an inactive object
    // it does not start. Disabling only the component leaves its routines running.
    void startRoutine(Routine routine);
    void stopAllRoutines();

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    size_t slot_ = 0;  // index in the world's component list
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // onEnable has run without a matching onDisable
    bool scheduled_ = false;  // has used the scheduler, so it must be forgotten there
};

}  // namespace engine
