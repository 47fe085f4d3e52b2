/*
 * Creates the child objects that the road and scenery are made of. node() makes and places the
 * object, and shape() and volume() build on it to add a renderer or a collider.
 */
#include "content/track/TrackArt.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace content::track {

GameObject& node(GameObject& parent, const std::string& name, const Vec3& position, const Vec3& degrees) {
    // The object goes into the current world, so one must be set before anything is built.
    GameObject& o = engine::World::current().createObject(name, &parent);
    o.transform().setLocalPosition(position);
    if (degrees != Vec3(0.0f)) o.transform().setLocalEulerAngles(degrees);
    return o;
}

GameObject& shape(GameObject& parent, const std::string& name, const MeshPtr& mesh, const Material& material,
                  const Vec3& position, const Vec3& scale, const Vec3& degrees) {
    GameObject& o = node(parent, name, position, degrees);
    o.transform().setLocalScale(scale);
    o.addComponent<engine::MeshRenderer>(mesh, material);
    return o;
}

engine::Collider& volume(GameObject& parent, const std::string& name, const Vec3& position, const Vec3& size,
                         bool trigger, const std::string& tag) {
    GameObject& o = node(parent, name, position);
    o.setTag(tag);
    auto& box = o.addComponent<engine::Collider>();
    // The size goes to the collider, not to the object's scale as in shape().
    box.setSize(size);
    box.isTrigger = trigger;
    return box;
}

float hash01(float x, float z, int salt) {
    const float v = std::sin(x * 12.9898f + z * 78.233f + static_cast<float>(salt) * 37.719f) * 43758.5453f;
    // Subtracting the floor keeps the result positive for a negative v too: -2.3 gives 0.7.
    return v - std::floor(v);
}

}  // namespace content::track
