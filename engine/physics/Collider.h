#pragma once
// An axis-aligned box on an object: a center and size in the object's local space,
// placed by its world transform (headings are multiples of 90° about y, for which the box
// stays exact; other rotations get the enclosing box). A trigger only reports contacts; a
// solid box also stops character controllers and rigid bodies.
//
// A collider takes part while it is enabled on an active object: it registers with the
// physics world on enable and leaves it on disable or destruction.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"

namespace engine {

class Collider : public Component {
public:
    bool isTrigger = false;

    ~Collider() override;

    const Vec3& center() const { return center_; }
    const Vec3& size() const { return size_; }
    // The physics world reads the box again at its next step.
    void setCenter(const Vec3& center);
    void setSize(const Vec3& size);

    // The world box from the object's current transform.
    Aabb bounds() const;
    bool registered() const { return slot_ >= 0; }
    // Whether it stops controllers and rigid bodies.
    virtual bool blocks() const { return !isTrigger; }

    void onEnable() override;
    void onDisable() override;

protected:
    // Full size of the box in local space, before the transform.
    virtual Vec3 localSize() const { return size_; }
    void changedShape();

private:
    friend class PhysicsWorld;
    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
    int slot_ = -1;
    // The last box worked out, with what it was worked out from: queries and contact
    // tests ask for the same still boxes again and again.
    struct CachedBox {
        Aabb box;
        std::uint32_t version = 0;
        Vec3 center{0.0f};
        Vec3 size{0.0f};
        bool valid = false;
    };
    mutable CachedBox cache_;
};

}  // namespace engine
