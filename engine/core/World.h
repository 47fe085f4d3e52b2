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
//
// Each frame hook walks only the components whose class overrides it, in creation order.
// Components added or enabled during a walk join the walks of the next frame (after
// their start). Destroying an object tree calls onDisable on every live component,
// parents first, then onDestroy on every awoken one, parents first, then frees it. The
// world's own destruction frees what is left without hooks.
//
// What keeps a run repeatable (the same seed and input give the same run, and a recorded
// run replays to the same state):
//   - time: headless frames last 1/60 s and a replay takes the recorded frame times; fixed
//     steps come from an accumulator on scaled time; headless real-time waits read the
//     frame clock, never the wall clock;
//   - random: every draw of the game goes through engine::random, seeded once per process;
//     anything that is not in the recording (the bot) draws from a generator of its own;
//   - order: frame lists, object lists, delayed calls and routines are walked in the order
//     they were made; contacts are delivered sorted by the pair's registration serials and
//     query results are sorted the same way; no walk over a hash map decides an order (the
//     spatial grid's cell map is only looked up by key);
//   - input: the game reads input only from the frame's InputFrame, which is recorded
//     whole; a recording also carries the seed and the device clock's start time, and
//     the device clock then advances with the frames;
//   - queries: a raycast or box query between two steps (the bot makes them, its replay
//     does not) may read boxes but never changes what a later step finds.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentList.h"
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
    // Loads at the end of the current frame; at once when nothing is running (no frame,
    // build batch, delayed call or routine), as at start-up.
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
    // Destroys after delay seconds of game time.
    void destroy(GameObject& object, float delay);
    // Moves the object's whole tree (from its root) to the persistent scene.
    void dontDestroyOnLoad(GameObject& object);
    bool isAlive(std::uint32_t objectId) const { return alive_.count(objectId) != 0; }
    GameObject* objectById(std::uint32_t objectId) const;
    GameObject* find(std::string_view name) const;          // active objects only
    GameObject* findWithTag(std::string_view tag) const;    // active objects only
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // Components on active objects that are not being destroyed, in creation order.
    template <class T>
    T* findObjectOfType() const {
        for (Component* c : components_)
            if (visible(c))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (visible(c))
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

    // Entries the frame loop walks for a hook: the components whose class overrides it,
    // plus holes left by removed ones until the list is compacted.
    size_t frameListSize(FrameHook hook) const { return frameLists_[index(hook)].size(); }

    Scheduler& scheduler() { return scheduler_; }
    PhysicsWorld& physics() { return *physics_; }

    // Lifecycle plumbing, used by GameObject and Component. A component joins the walk of
    // each frame hook in hooks (by default all of them).
    void attach(Component& c, FrameHooks hooks = {});
    void activate(Component& c);
    void deactivate(Component& c);
    void forget(Component& c);

private:
    static bool visible(const Component* c) {
        return c && c->gameObject().activeInHierarchy() && !c->gameObject().destroyed();
    }
    std::vector<GameObject*> activeObjects(std::string_view name, std::string_view tag, bool firstOnly) const;
    static constexpr size_t index(FrameHook hook) { return static_cast<size_t>(hook); }
    void runStarts();
    template <class Fn>
    void eachLive(FrameHook hook, Fn fn);
    void fixedSteps();
    struct TimedDestroy {
        double at;
        std::uint64_t order;  // due together, they go in the order they were asked for
        std::uint32_t id;
    };
    static bool dueLater(const TimedDestroy& a, const TimedDestroy& b) {
        return a.at != b.at ? a.at > b.at : a.order > b.order;
    }
    void queueTimedDestroys();
    void flushDestroys();
    void destroyNow(GameObject& root);
    void callOnDestroy(GameObject& object);
    void tearOut(GameObject& object);
    void sweepTornOut();
    void clearScene(Scene& scene);
    bool canLoadNow() const { return !inFrame_ && busy_ == 0 && building_ == 0 && !scheduler_.busy(); }
    void loadPending();
    void loadNow(const std::string& name);
    void moveToScene(GameObject& object, Scene& scene);
    void compactComponents();

    std::map<std::string, std::function<void(Scene&)>> builders_;
    Scene persistent_{"DontDestroyOnLoad"};
    std::unique_ptr<Scene> active_;
    std::string pendingScene_;
    // Every component (its slot 0), then one list per frame hook (slots 1 to 3).
    ComponentList components_{0};
    std::array<ComponentList, kFrameHookCount> frameLists_{ComponentList{1}, ComponentList{2}, ComponentList{3}};
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    std::vector<std::uint32_t> pendingDestroy_;  // ids: a tree freed earlier in the flush takes its children
    std::vector<GameObject*> tornOut_;           // gone for the world, not yet freed
    std::vector<TimedDestroy> timedDestroy_;     // a heap, earliest first
    std::uint64_t timedOrder_ = 0;
    std::unordered_map<std::uint32_t, GameObject*> alive_;
    Scheduler scheduler_;
    std::unique_ptr<PhysicsWorld> physics_;
    double fixedAccumulator_ = 0.0;
    int building_ = 0;
    int busy_ = 0;  // inside a build batch's wake-up or a scene load
    bool inFrame_ = false;

    friend class Scene;
    friend class GameObject;
    static std::uint32_t takeId();
    void registerObject(GameObject& o) { alive_[o.id()] = &o; }
    void unregisterObject(GameObject& o) { alive_.erase(o.id()); }
};

// A checked reference to an object (or a component) that may be destroyed: get() is null
// once its object is freed. Ids are never reused, so a stale reference stays null.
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
