#pragma once
// Base of every behaviour. The frame loop calls the hooks in this order: awake on
// creation, onEnable when it becomes active, start before its first step, then each
// frame fixedUpdate (per fixed step), update and lateUpdate; onDisable when it stops
// being active, onDestroy when it goes. Trigger contacts arrive between steps.
#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Pool.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Routine;

// The three per-frame hooks. The frame loop walks, for each, only the components whose
// class overrides it.
enum class FrameHook { FixedUpdate, Update, LateUpdate };
inline constexpr size_t kFrameHookCount = 3;

// Which per-frame hooks a class overrides.
struct FrameHooks {
    bool fixedUpdate = true;
    bool update = true;
    bool lateUpdate = true;

    constexpr bool has(FrameHook hook) const {
        switch (hook) {
            case FrameHook::FixedUpdate: return fixedUpdate;
            case FrameHook::Update: return update;
            case FrameHook::LateUpdate: return lateUpdate;
        }
        return true;
    }
};

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();
    ENGINE_POOLED_NEW

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }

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
    friend class ComponentList;
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's, kept at hand for the many calls per frame
    // Index in each of the world's component lists (all, then one per frame hook).
    std::array<size_t, 1 + kFrameHookCount> slots_{kNoSlot, kNoSlot, kNoSlot, kNoSlot};
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // onEnable has run without a matching onDisable
    bool scheduled_ = false;  // has used the scheduler, so it must be forgotten there
};

// A hook counts as kept when naming it on T gives Component's own. One that cannot be
// named from here (private, hidden by an overload) counts as overridden: walking a
// component needlessly only costs time, skipping one would lose its calls.
template <class T>
concept keepsFixedUpdate = requires {
    { &T::fixedUpdate } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept keepsUpdate = requires {
    { &T::update } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept keepsLateUpdate = requires {
    { &T::lateUpdate } -> std::same_as<void (Component::*)()>;
};

template <class T>
constexpr FrameHooks frameHooksOf() {
    return {!keepsFixedUpdate<T>, !keepsUpdate<T>, !keepsLateUpdate<T>};
}

}  // namespace engine
