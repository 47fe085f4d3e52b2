#pragma once
// The running game world: scenes, the component lists, the scheduler and the frame loop.
// One world exists at a time and is reached through World::current().
//
// One frame, in order:
//   1. frame-start hook (input, host messages), pending starts
//   2. fixed steps on scaled time (at most kMaxFixedSteps): fixedUpdate, then physics
//      contacts, delivered after the step
//   3. pending starts, update
//   4. delayed calls and timed routines
//   5. lateUpdate
//   6. render hook
//   7. deferred destroys, then a requested scene load
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {

class PhysicsWorld;

// A template of an object tree: instantiate builds a fresh copy from it.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

class World {
public:
    static constexpr int kMaxFixedSteps = 5;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool exists();

    // Scenes
    void registerScene(const std::string& name, std::function<void(Scene&)> build);
    bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }
    // Loads at the end of the current frame (at once when no frame is running).
    void loadScene(const std::string& name);
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return persistent_; }
    const std::string& pendingScene() const { return pendingScene_; }

    // Objects
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject& instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    // Marks for destruction at the end of the frame, with all its children.
    void destroy(GameObject& object);
    void destroy(GameObject& object, float delay);
    void dontDestroyOnLoad(GameObject& object);
    bool isAlive(std::uint32_t objectId) const { return alive_.count(objectId) != 0; }
    GameObject* objectById(std::uint32_t objectId) const;
    GameObject* find(std::string_view name) const;          // active objects only
    GameObject* findWithTag(std::string_view tag) const;    // active objects only
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        for (Component* c : components_)
            if (c && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    size_t liveObjectCount() const { return alive_.size(); }

    // Objects created between these two calls get awake/onEnable only at the end, in
    // creation order, so a component's awake sees its whole object tree.
    void beginBuild() { ++building_; }
    void endBuild();

    // Frame
    void frame(float realSeconds);
    bool inFrame() const { return inFrame_; }
    std::function<void()> onFrameStart;
    std::function<void()> onRender;

    Scheduler& scheduler() { return scheduler_; }
    PhysicsWorld& physics() { return *physics_; }

    // Lifecycle plumbing, used by GameObject and Component.
    void attach(Component& c);
    void activate(Component& c);
    void deactivate(Component& c);
    void forget(Component& c);

private:
    std::vector<GameObject*> activeObjects(std::string_view name, std::string_view tag, bool firstOnly) const;
    void runStarts();
    template <class Fn>
    void eachLive(Fn fn);
    void fixedSteps();
    void flushDestroys();
    void destroyNow(GameObject& object);
    void loadNow(const std::string& name);
    void moveToScene(GameObject& object, Scene& scene);

    std::map<std::string, std::function<void(Scene&)>> builders_;
    Scene persistent_{"DontDestroyOnLoad"};
    std::unique_ptr<Scene> active_;
    std::string pendingScene_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    std::vector<GameObject*> pendingDestroy_;
    struct TimedDestroy { std::uint32_t id; double at; };
    std::vector<TimedDestroy> timedDestroy_;
    std::map<std::uint32_t, GameObject*> alive_;
    std::uint32_t nextId_ = 1;
    Scheduler scheduler_;
    std::unique_ptr<PhysicsWorld> physics_;
    double fixedAccumulator_ = 0.0;
    int building_ = 0;
    bool inFrame_ = false;
    bool hasNulls_ = false;

    friend class Scene;
    std::uint32_t takeId() { return nextId_++; }
    void registerObject(GameObject& o) { alive_[o.id()] = &o; }
    void unregisterObject(GameObject& o) { alive_.erase(o.id()); }
};

// A checked reference to an object that may be destroyed: get() is null once it is gone.
template <class T = GameObject>
class Ref {
public:
    Ref() = default;
    Ref(T* target) { set(target); }  // NOLINT: implicit on purpose, like a pointer
    T* get() const {
        if (!target_ || !World::exists() || !World::current().isAlive(id_)) return nullptr;
        return target_;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void set(T* target) {
        target_ = target;
        id_ = target ? objectOf(*target).id() : 0;
    }

private:
    static const GameObject& objectOf(const GameObject& o) { return o; }
    static const GameObject& objectOf(const Component& c) { return c.gameObject(); }
    T* target_ = nullptr;
    std::uint32_t id_ = 0;
};

}  // namespace engine
