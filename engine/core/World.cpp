#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
}

World::World() : active_(std::make_unique<Scene>("")) {
    assert(!gCurrent && "only one World at a time");
    gCurrent = this;
    Time::reset();
    physics_ = std::make_unique<PhysicsWorld>();
}

World::~World() {
    active_.reset();
    persistent_.objects_.clear();
    scheduler_.clear();
    physics_.reset();
    gCurrent = nullptr;
}

World& World::current() {
    assert(gCurrent && "no World exists");
    return *gCurrent;
}

bool World::exists() { return gCurrent != nullptr; }

void World::registerScene(const std::string& name, std::function<void(Scene&)> build) {
    builders_[name] = std::move(build);
}

void World::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        log::error("no scene named \"" + name + "\"");
        return;
    }
    if (inFrame_)
        pendingScene_ = name;
    else
        loadNow(name);
}

void World::loadNow(const std::string& name) {
    // Tear the old scene down the same way a destroy does, then build the new one.
    std::vector<GameObject*> roots;
    for (auto& o : active_->objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    for (GameObject* o : roots) destroy(*o);
    flushDestroys();
    active_ = std::make_unique<Scene>(name);
    beginBuild();
    builders_[name](*active_);
    endBuild();
}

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
    pendingDestroy_.push_back(&object);
}

void World::destroy(GameObject& object, float delay) {
    timedDestroy_.push_back({object.id(), Time::time() + static_cast<double>(delay)});
}

void World::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    if (&root->scene() == &persistent_) return;
    moveToScene(*root, persistent_);
}

void World::moveToScene(GameObject& object, Scene& scene) {
    Scene& from = object.scene();
    if (auto owned = from.take(object)) scene.adopt(std::move(owned));
    for (Transform* c : object.transform().children()) moveToScene(c->gameObject(), scene);
}

GameObject* World::objectById(std::uint32_t objectId) const {
    auto it = alive_.find(objectId);
    return it == alive_.end() ? nullptr : it->second;
}

std::vector<GameObject*> World::activeObjects(std::string_view name, std::string_view tag, bool firstOnly) const {
    std::vector<GameObject*> out;
    for (const Scene* s : {static_cast<const Scene*>(active_.get()), &persistent_})
        for (const auto& o : s->objects_) {
            if (!o->activeInHierarchy() || o->pendingDestroy_) continue;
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

void World::attach(Component& c) {
    components_.push_back(&c);
    if (building_)
        pendingAwake_.push_back(&c);
    else if (c.gameObject().activeInHierarchy())
        activate(c);
}

void World::endBuild() {
    if (--building_ > 0) return;
    // Handlers may build more objects; take the list and loop until it stays empty.
    while (!pendingAwake_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingAwake_);
        for (Component* c : batch)
            if (c->owner_ && c->gameObject().activeInHierarchy() && !c->gameObject().pendingDestroy_) activate(*c);
    }
}

void World::activate(Component& c) {
    if (building_ && !c.awoken_) return;  // endBuild wakes it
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
    if (!c.gameObject().activeInHierarchy()) scheduler_.stopRoutines(&c);
}

void World::forget(Component& c) {
    scheduler_.forget(&c);
    auto it = std::find(components_.begin(), components_.end(), &c);
    if (it != components_.end()) {
        *it = nullptr;
        hasNulls_ = true;
    }
    std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
    std::replace(pendingAwake_.begin(), pendingAwake_.end(), &c, static_cast<Component*>(nullptr));
}

void World::runStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* c : batch)
            if (c && !c->started_ && c->live_ && !c->gameObject().pendingDestroy_) {
                c->started_ = true;
                c->start();
            }
    }
}

template <class Fn>
void World::eachLive(Fn fn) {
    // Components added during the walk wait for the next frame.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_) fn(*c);
    }
}

void World::fixedSteps() {
    const float step = Time::fixedDeltaTime();
    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    while (fixedAccumulator_ >= step - 1e-6 && steps < kMaxFixedSteps) {
        fixedAccumulator_ -= step;
        ++steps;
        Time::advanceFixedTime();
        Time::enterFixedStep();
        eachLive([](Component& c) { c.fixedUpdate(); });
        physics_->step(step);
        Time::leaveFixedStep();
    }
    // A slow frame drops the backlog instead of snowballing.
    if (steps == kMaxFixedSteps) fixedAccumulator_ = std::min(fixedAccumulator_, static_cast<double>(step));
}

void World::frame(float realSeconds) {
    inFrame_ = true;
    Time::beginFrame(realSeconds);
    if (onFrameStart) onFrameStart();
    runStarts();
    fixedSteps();
    runStarts();
    eachLive([](Component& c) { c.update(); });
    scheduler_.run();
    eachLive([](Component& c) { c.lateUpdate(); });
    if (onRender) onRender();
    inFrame_ = false;

    const double now = Time::time();
    std::erase_if(timedDestroy_, [&](const TimedDestroy& t) {
        if (t.at > now) return false;
        if (GameObject* o = objectById(t.id)) destroy(*o);
        return true;
    });
    flushDestroys();
    if (!pendingScene_.empty()) loadNow(std::exchange(pendingScene_, std::string()));
    if (hasNulls_) {
        std::erase(components_, nullptr);
        hasNulls_ = false;
    }
}

void World::flushDestroys() {
    while (!pendingDestroy_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy_);
        for (GameObject* o : batch)
            if (isAlive(o->id())) destroyNow(*o);
    }
}

void World::destroyNow(GameObject& object) {
    // Children go first; each one is detached from its parent before it is freed.
    while (!object.transform().children().empty()) destroyNow(object.transform().children().back()->gameObject());
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->live_) {
            c->live_ = false;
            c->onDisable();
        }
        if (c->awoken_) c->onDestroy();
        forget(*c);
    }
    object.transform().setParent(nullptr, false);
    unregisterObject(object);
    std::unique_ptr<GameObject> owned = object.scene().take(object);
    std::replace(pendingDestroy_.begin(), pendingDestroy_.end(), &object, static_cast<GameObject*>(nullptr));
    std::erase(pendingDestroy_, nullptr);
}

}  // namespace engine
