#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
// Object ids count up across worlds, so a reference kept from an old world never
// matches an object of a new one.
std::uint32_t gNextId = 1;

// Counts a stretch during which no scene may be torn down under the caller's feet.
struct BusyScope {
    explicit BusyScope(int& n) : n_(n) { ++n_; }
    ~BusyScope() { --n_; }
    int& n_;
};
}  // namespace

World::World() : active_(std::make_unique<Scene>("")) {
    assert(!gCurrent && "only one World at a time");
    gCurrent = this;
    Time::reset();
    physics_ = std::make_unique<PhysicsWorld>();
}

World::~World() {
    // The world's own end frees everything without hooks (components that hold outside
    // resources let go in their destructors); statics are reset by their owners.
    active_->freeAll();
    persistent_.freeAll();
    scheduler_.clear();
    physics_.reset();
    gCurrent = nullptr;
}

World& World::current() {
    assert(gCurrent && "no World exists");
    return *gCurrent;
}

bool World::exists() { return gCurrent != nullptr; }

std::uint32_t World::takeId() { return gNextId++; }

// ---- scenes ----

void World::registerScene(const std::string& name, std::function<void(Scene&)> build) {
    builders_[name] = std::move(build);
}

void World::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        log::error("no scene named \"" + name + "\"");
        return;
    }
    pendingScene_ = name;
    if (canLoadNow()) loadPending();
}

void World::loadPending() {
    BusyScope busy(busy_);
    // A scene's own build may ask for another load; that one follows at once.
    while (!pendingScene_.empty()) loadNow(std::exchange(pendingScene_, std::string()));
}

void World::loadNow(const std::string& name) {
    clearScene(*active_);
    active_ = std::make_unique<Scene>(name);
    beginBuild();
    builders_[name](*active_);
    endBuild();
}

void World::clearScene(Scene& scene) {
    // Teardown hooks may create objects in the scene; repeat until it stays empty.
    while (!scene.objects_.empty()) {
        for (auto& o : scene.objects_)
            if (!o->transform().parent()) destroy(*o);
        flushDestroys();
    }
}

void World::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    if (&root->scene() != &persistent_) moveToScene(*root, persistent_);
}

void World::moveToScene(GameObject& object, Scene& scene) {
    Scene& from = object.scene();
    if (auto owned = from.take(object)) scene.adopt(std::move(owned));
    for (Transform* c : object.transform().children()) moveToScene(c->gameObject(), scene);
}

// ---- objects ----

GameObject& World::createObject(std::string name, GameObject* parent) {
    Scene& scene = parent ? parent->scene() : *active_;
    return scene.createObject(std::move(name), parent);
}

GameObject& World::instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
    beginBuild();
    GameObject& root = createObject(prefab.name, parent ? &parent->gameObject() : nullptr);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    if (prefab.build) prefab.build(root);
    endBuild();
    return root;
}

void World::destroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    pendingDestroy_.push_back(object.id());
}

void World::destroy(GameObject& object, float delay) {
    if (delay <= 0.0f) {
        destroy(object);
        return;
    }
    timedDestroy_.push_back({Time::time() + static_cast<double>(delay), timedOrder_++, object.id()});
    std::push_heap(timedDestroy_.begin(), timedDestroy_.end(), dueLater);
}

GameObject* World::objectById(std::uint32_t objectId) const {
    auto it = alive_.find(objectId);
    return it == alive_.end() ? nullptr : it->second;
}

std::vector<GameObject*> World::activeObjects(std::string_view name, std::string_view tag, bool firstOnly) const {
    std::vector<GameObject*> out;
    for (const Scene* s : {static_cast<const Scene*>(active_.get()), &persistent_})
        for (const auto& o : s->objects_) {
            if (!o->activeInHierarchy() || o->destroyed()) continue;
            if ((!name.empty() && o->name() != name) || (!tag.empty() && o->tag() != tag)) continue;
            out.push_back(o.get());
            if (firstOnly) return out;
        }
    return out;
}

GameObject* World::find(std::string_view name) const {
    auto found = activeObjects(name, {}, true);
    return found.empty() ? nullptr : found.front();
}

GameObject* World::findWithTag(std::string_view tag) const {
    auto found = activeObjects({}, tag, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const { return activeObjects({}, tag, false); }

// ---- lifecycle ----

void World::attach(Component& c, FrameHooks hooks) {
    components_.add(c);
    for (FrameHook hook : {FrameHook::FixedUpdate, FrameHook::Update, FrameHook::LateUpdate})
        if (hooks.has(hook)) frameLists_[index(hook)].add(c);
    if (building_)
        pendingAwake_.push_back(&c);
    else if (c.gameObject().activeInHierarchy())
        activate(c);
}

void World::endBuild() {
    assert(building_ > 0 && "endBuild without beginBuild");
    if (--building_ > 0) return;
    BusyScope busy(busy_);
    // Handlers may build more objects; take the list and loop until it stays empty.
    while (!pendingAwake_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingAwake_);
        for (Component* c : batch)
            if (c && c->gameObject().activeInHierarchy()) activate(*c);
    }
}

void World::activate(Component& c) {
    if (c.gameObject().destroyed()) return;  // a dying object never wakes
    if (building_ && !c.awoken_) {
        pendingAwake_.push_back(&c);  // endBuild wakes it with the rest of the batch
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
        if (!c.gameObject().activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.live_) {
        c.live_ = true;
        c.onEnable();
        if (!c.started_) pendingStart_.push_back(&c);
    }
}

void World::deactivate(Component& c) {
    if (c.live_) {
        c.live_ = false;
        c.onDisable();
    }
    // Routines stop with their object, not with the component's own switch.
    if (c.scheduled_ && !c.gameObject().activeInHierarchy()) scheduler_.stopRoutines(&c);
}

void World::forget(Component& c) {
    if (c.scheduled_) scheduler_.forget(&c);
    components_.remove(c);
    for (ComponentList& list : frameLists_) list.remove(c);
    // Only components not yet started (or awoken) can still sit in these lists.
    if (!c.started_) std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
    if (!c.awoken_) std::replace(pendingAwake_.begin(), pendingAwake_.end(), &c, static_cast<Component*>(nullptr));
}

void World::compactComponents() {
    components_.compactIfSparse();
    for (ComponentList& list : frameLists_) list.compactIfSparse();
}

void World::runStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* c : batch)
            if (c && !c->started_ && c->live_ && !c->gameObject().destroyed()) {
                c->started_ = true;
                c->start();
            }
    }
}

// ---- frame ----

template <class Fn>
void World::eachLive(FrameHook hook, Fn fn) {
    // Components added during the walk wait for the next frame.
    const ComponentList& list = frameLists_[index(hook)];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->live_ && c->started_) fn(*c);
    }
}

void World::fixedSteps() {
    const double step = Time::fixedDeltaTime();
    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    while (fixedAccumulator_ >= step - Scheduler::kEpsilon && steps < kMaxFixedSteps) {
        fixedAccumulator_ -= step;
        ++steps;
        // The step's game time is the frame's time less what is still owed.
        Time::enterFixedStep(fixedAccumulator_);
        eachLive(FrameHook::FixedUpdate, [](Component& c) { c.fixedUpdate(); });
        physics_->step(static_cast<float>(step));
        Time::leaveFixedStep();
    }
    // A slow frame drops the backlog instead of snowballing.
    if (steps == kMaxFixedSteps) fixedAccumulator_ = std::min(fixedAccumulator_, step);
}

void World::frame(float realSeconds) {
    inFrame_ = true;
    Time::beginFrame(realSeconds);
    if (onFrameStart) onFrameStart();
    runStarts();
    fixedSteps();
    runStarts();
    eachLive(FrameHook::Update, [](Component& c) { c.update(); });
    scheduler_.run();
    eachLive(FrameHook::LateUpdate, [](Component& c) { c.lateUpdate(); });
    if (onRender) onRender();
    queueTimedDestroys();
    flushDestroys();
    compactComponents();
    inFrame_ = false;
    if (!pendingScene_.empty()) loadPending();
}

// ---- destruction ----

void World::queueTimedDestroys() {
    // Only the due ones are touched, however many wait.
    const double now = Time::time();
    std::vector<TimedDestroy> due;
    while (!timedDestroy_.empty() && timedDestroy_.front().at <= now + Scheduler::kEpsilon) {
        std::pop_heap(timedDestroy_.begin(), timedDestroy_.end(), dueLater);
        due.push_back(timedDestroy_.back());
        timedDestroy_.pop_back();
    }
    std::sort(due.begin(), due.end(), [](const TimedDestroy& a, const TimedDestroy& b) { return a.order < b.order; });
    for (const TimedDestroy& t : due)
        if (GameObject* o = objectById(t.id)) destroy(*o);
}

void World::flushDestroys() {
    // Hooks may destroy more; keep going until nothing is left.
    while (!pendingDestroy_.empty()) {
        std::vector<std::uint32_t> batch;
        batch.swap(pendingDestroy_);
        for (std::uint32_t id : batch)
            if (GameObject* o = objectById(id)) destroyNow(*o);
    }
    sweepTornOut();
}

void World::sweepTornOut() {
    // One pass per scene frees the torn-out objects, so a big flush stays linear.
    std::sort(tornOut_.begin(), tornOut_.end(), std::less<>());
    // Which scenes to sweep is read before either sweep frees anything.
    auto holds = [&](const Scene& scene) {
        return std::any_of(tornOut_.begin(), tornOut_.end(),
                           [&](const GameObject* o) { return &o->scene() == &scene; });
    };
    const bool inActive = holds(*active_);
    const bool inPersistent = holds(persistent_);
    if (inActive) active_->sweep(tornOut_);
    if (inPersistent) persistent_.sweep(tornOut_);
    tornOut_.clear();
}

void World::destroyNow(GameObject& root) {
    root.pendingDestroy_ = true;
    root.refreshActive(false);  // onDisable, parents first; routines stop
    callOnDestroy(root);
    root.transform().setParent(nullptr, false);
    tearOut(root);
}

void World::callOnDestroy(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i)
        if (object.components_[i]->awoken_) object.components_[i]->onDestroy();
    const auto& children = object.transform().children();
    for (size_t i = 0; i < children.size(); ++i) callOnDestroy(children[i]->gameObject());
}

void World::tearOut(GameObject& object) {
    // Gone for the world from here on (ids, lists, the scheduler); freed by the sweep.
    object.pendingDestroy_ = true;
    for (const auto& c : object.components_) forget(*c);
    unregisterObject(object);
    tornOut_.push_back(&object);
    for (Transform* child : object.transform().children()) tearOut(child->gameObject());
}

}  // namespace engine
