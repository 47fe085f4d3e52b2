#pragma once
// A scene owns its objects. The world keeps one loaded scene plus a persistent scene for
// objects that survive loads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    // Creates an object at the origin, under parent when one is given (it then lives in
    // the parent's scene).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t objectCount() const { return objects_.size(); }

private:
    friend class World;
    std::unique_ptr<GameObject> take(GameObject& object);
    void adopt(std::unique_ptr<GameObject> object);
    void freeAll();
    // Frees those of the objects the world has torn out (sorted by address) that are in
    // this scene.
    void sweep(const std::vector<GameObject*>& tornOut);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
