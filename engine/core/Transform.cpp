#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

// The descendants of a stale transform are stale too, and moved (not just turned in
// place), so there is nothing new to tell them once it is stale.
void Transform::markDirty(bool turnedInPlace) {
    if (dirty_ && (turnedInPlace || !turnedOnly_)) return;  // nothing new to tell
    const bool wasDirty = dirty_;
    dirty_ = true;
    turnedOnly_ = turnedInPlace;
    if (watcher_) watcher_->moved(*this, watchTag_, turnedInPlace);
    if (wasDirty) return;
    for (Transform* c : children_) c->markDirty(false);
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markDirty(false);
}

void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty(true);
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty(false);
}

// Scale, then turn, then move, built straight into one matrix.
static Mat4 placement(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

// a * b for placements (whose bottom rows are 0 0 0 1), without the work on that row.
static Mat4 combined(const Mat4& a, const Mat4& b) {
    Mat4 m;
    for (int c = 0; c < 3; ++c) m[c] = a[0] * b[c].x + a[1] * b[c].y + a[2] * b[c].z;
    m[3] = a[0] * b[3].x + a[1] * b[3].y + a[2] * b[3].z + a[3];
    return m;
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        const Mat4 local = placement(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? combined(parent_->localToWorld(), local) : local;
        worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        ++worldVersion_;
        dirty_ = false;
    }
    return world_;
}

Mat4 Transform::peekLocalToWorld() const {
    if (!dirty_) return world_;
    const Mat4 local = placement(localPosition_, localRotation_, localScale_);
    return parent_ ? combined(parent_->peekLocalToWorld(), local) : local;
}

Vec3 Transform::position() const {
    // Turning in place leaves the origin where the last worked-out matrix has it.
    if (dirty_ && turnedOnly_) return Vec3(world_[3]);
    return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
    // Turned in place: the parent's rotation is all it takes.
    if (dirty_ && turnedOnly_) return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
    localToWorld();  // refreshes the cached world rotation with the matrix
    return worldRotation_;
}

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

// A world point in the local space of a placement matrix (whose bottom row is 0 0 0 1).
static Vec3 intoPlacement(const Mat4& m, const Vec3& world) {
    return glm::inverse(glm::mat3(m)) * (world - Vec3(m[3]));
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? intoPlacement(parent_->localToWorld(), p) : p);
}

void Transform::translate(const Vec3& worldDelta) {
    const Vec3 step = parent_ ? glm::inverse(glm::mat3(parent_->localToWorld())) * worldDelta : worldDelta;
    setLocalPosition(localPosition_ + step);
}

void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::rotateLocal(const Vec3& localAxis, float degrees) {
    const float length2 = glm::dot(localAxis, localAxis);
    const Vec3 axis = length2 == 1.0f ? localAxis : localAxis * glm::inversesqrt(length2);
    setLocalRotation(localRotation_ * turnAbout(degrees, axis));
}

void Transform::rotate(const Vec3& worldAxis, float degrees) {
    setRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(worldAxis)) * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& worldAxis, float degrees) {
    const Quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(worldAxis));
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    const Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    const Vec3 forward = glm::normalize(dir);
    // Along the up axis the view has no roll to keep; take up from our own right axis.
    const bool alongUp = glm::length(glm::cross(up, forward)) < 1e-4f;
    // The left-handed look-at keeps forward on +z.
    setRotation(glm::quatLookAtLH(forward, alongUp ? glm::cross(forward, right()) : up));
}

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(const Vec3& world) const { return intoPlacement(localToWorld(), world); }

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    const Vec3 pos = position();
    const Quat rot = rotation();
    const Vec3 scale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++parentChanges_;
    markDirty(false);
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        setLocalScale(scale / ps);
    }
    owner_.parentChanged();
}

Transform* Transform::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* found = c->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace engine
