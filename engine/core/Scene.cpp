/*
 * Keeps a scene's objects alive in one owning list, in the order they joined it. A new object is
 * also registered with the current world; take hands an object's ownership out, and adopt accepts
 * it and points the object at its new scene.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <functional>

#include "engine/core/World.h"

namespace engine {

Scene::~Scene() { freeAll(); }

// tornOut must be sorted and, if the scene holds objects, not empty: its two ends are read for
// each object.
void Scene::sweep(const std::vector<GameObject*>& tornOut) {
    // Matched by address, so the objects that stay are not even read; most fall outside
    // the torn-out range at once.
    const std::less<> before;
    std::erase_if(objects_, [&](const auto& o) {
        const GameObject* p = o.get();
        if (before(p, tornOut.front()) || before(tornOut.back(), p)) return false;
        return std::binary_search(tornOut.begin(), tornOut.end(), p, before);
    });
}

void Scene::freeAll() {
    // Last created first, without lifecycle hooks.
    while (!objects_.empty()) objects_.pop_back();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    World& world = World::current();
    auto object = std::make_unique<GameObject>(*this, std::move(name), world.takeId());
    GameObject& ref = *object;
    objects_.push_back(std::move(object));
    world.registerObject(ref);
    if (parent) ref.transform().setParent(&parent->transform(), false);
    return ref;
}

// Returns null when the object is not in this scene. The object's scene pointer stays as it was
// until adopt sets it.
std::unique_ptr<GameObject> Scene::take(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

}  // namespace engine
