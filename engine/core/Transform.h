#pragma once
// Position, rotation and scale of an object, relative to its parent.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// Told when a watched transform's world placement goes stale, so whatever keeps something
// worked out from it need look again only at those that moved. A transform that only
// turned about its own origin (its own rotation changed, nothing else since it was last
// worked out) is told as turned in place; once it or a parent moves it is told again.
class MoveWatcher {
public:
    // `tag` is what the watcher gave when it began to watch.
    virtual void moved(const Transform& transform, std::uint32_t tag, bool turnedInPlace) = 0;

protected:
    ~MoveWatcher() = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return toEulerDegrees(localRotation_); }
    void setLocalEulerAngles(const Vec3& e) { setLocalRotation(eulerDegrees(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return toEulerDegrees(rotation()); }
    void setEulerAngles(const Vec3& e) { setRotation(eulerDegrees(e)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    // Moves by a step in world space.
    void translate(const Vec3& worldDelta);
    // Turns about an axis of the object's own frame (its own up, right or forward).
    void rotateLocal(const Vec3& localAxis, float degrees);
    // Turns about the world axis through the object's own position (for one of its own
    // axes pass forward(), up() or right()).
    void rotate(const Vec3& worldAxis, float degrees);
    // Turns about the world axis through point, moving the object around it.
    void rotateAround(const Vec3& point, const Vec3& worldAxis, float degrees);
    // Points forward (+z) at target, keeping up toward `up`; looking straight along `up`
    // keeps the object's own right axis.
    void lookAt(const Vec3& target, const Vec3& up = kUp);

    const Mat4& localToWorld() const;
    // The same matrix, worked out without keeping it when stale: a stale transform stays
    // stale, so its next move has nobody new to tell. For readers outside the simulation
    // (drawing), whose looking must not change what the simulation's moves cost.
    Mat4 peekLocalToWorld() const;
    // Whether the world placement needs working out again; then worldVersion() would bump.
    bool stale() const { return dirty_; }
    // The version of the world placement last worked out, without working it out.
    std::uint32_t lastWorldVersion() const { return worldVersion_; }
    // Changes whenever the world placement is worked out anew, so a cache of something
    // derived from it can tell whether it is stale.
    std::uint32_t worldVersion() const {
        localToWorld();
        return worldVersion_;
    }
    // At most one watcher; nullptr stops watching.
    void watch(MoveWatcher* watcher, std::uint32_t tag = 0) {
        watcher_ = watcher;
        watchTag_ = tag;
    }
    const MoveWatcher* watcher() const { return watcher_; }
    std::uint32_t watchTag() const { return watchTag_; }
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the object keeps its place in the world. The
    // object joins its parent's scene and takes on its parent's active state.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_.at(static_cast<size_t>(index)); }
    // Finds a child by name, or a deeper descendant by a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& other) const;
    // Counts re-parentings anywhere, so a cache of what lies under what can tell it is stale.
    static std::uint64_t parentChanges() { return parentChanges_; }
    int siblingIndex() const;

private:
    void markDirty(bool turnedInPlace);

    // What a move reads and writes comes first, in one cache line: a frame moves many
    // objects, each once, so each costs one line brought in rather than three.
    GameObject& owner_;
    mutable bool dirty_ = true;
    bool turnedOnly_ = false;  // stale only because its own rotation changed
    std::uint32_t watchTag_ = 0;
    MoveWatcher* watcher_ = nullptr;
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localPosition_{0.0f};
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable std::uint32_t worldVersion_ = 0;
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    static inline std::uint64_t parentChanges_ = 0;
};

}  // namespace engine
