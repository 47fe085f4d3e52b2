#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, std::uint32_t id)
    : transform_(*this), scene_(&scene), name_(std::move(name)), id_(id) {}

GameObject::~GameObject() {
    // Components go in reverse order of creation; unless a destroy already tore this
    // object out, the world forgets each one first.
    const bool registered = World::exists() && World::current().isAlive(id_);
    while (!components_.empty()) {
        if (registered) World::current().forget(*components_.back());
        components_.pop_back();
    }
    if (registered) World::current().unregisterObject(*this);
}

bool GameObject::destroyed() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (t->gameObject().pendingDestroy_) return true;
    return false;
}

void GameObject::attach(std::unique_ptr<Component> component, FrameHooks hooks) {
    component->owner_ = this;
    component->transform_ = &transform_;
    Component& c = *component;
    components_.push_back(std::move(component));
    World::current().attach(c, hooks);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* parent = transform_.parent();
    refreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    World& world = World::current();
    // Index loops: a handler may add components or children while we walk. One that
    // flips this object back has done the rest of the walk itself.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
        if (now)
            world.activate(*components_[i]);
        else
            world.deactivate(*components_[i]);
    }
    const auto& children = transform_.children();
    for (size_t i = 0; i < children.size(); ++i) children[i]->gameObject().refreshActive(activeInHierarchy_);
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    transform_.setParent(parent ? &parent->transform() : nullptr, worldPositionStays);
}

void GameObject::parentChanged() {
    const Transform* parent = transform_.parent();
    if (parent && &parent->gameObject().scene() != scene_) World::current().moveToScene(*this, parent->gameObject().scene());
    refreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
}

}  // namespace engine
