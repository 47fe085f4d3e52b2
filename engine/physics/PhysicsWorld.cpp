#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

// Resting contact tolerance: a box this close to a solid counts as touching it.
constexpr float kSkin = 1e-3f;
// How far an object may be from where its last move left it before it counts as moved
// by its transform (a teleport, which is not swept).
constexpr float kTeleportTolerance = 1e-3f;

bool isUnder(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// Whether box a, which moved by `motion` during the step and ends where it is now,
// overlapped b at some moment of the step.
bool sweptOverlap(const Aabb& a, const Aabb& b, const Vec3& motion) {
    const Vec3 reach = a.halfSize() + b.halfSize();
    const Vec3 end = a.center() - b.center();
    const Vec3 start = end - motion;
    float enter = 0.0f, exit = 1.0f;
    for (int k = 0; k < 3; ++k) {
        if (motion[k] == 0.0f) {
            if (!(std::abs(end[k]) < reach[k])) return false;
            continue;
        }
        float t1 = (-reach[k] - start[k]) / motion[k];
        float t2 = (reach[k] - start[k]) / motion[k];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (!(enter < exit)) return false;
    }
    return true;
}

// Overlap on the two axes other than k, ignoring contact within the skin.
bool overlapsAcross(const Aabb& a, const Aabb& b, int k) {
    for (int j = 0; j < 3; ++j)
        if (j != k && !(a.min[j] < b.max[j] - kSkin && b.min[j] < a.max[j] - kSkin)) return false;
    return true;
}

// How far box can move along axis k (wanting `want`) before it meets one of the solids.
float clampAxis(const Aabb& box, int k, float want, const std::vector<Aabb>& solids) {
    float got = want;
    for (const Aabb& s : solids) {
        if (!overlapsAcross(box, s, k)) continue;
        // Solids the box already sinks into deeper than the skin do not hold it, so it can get out.
        if (want > 0.0f && s.min[k] >= box.max[k] - kSkin)
            got = std::min(got, std::max(0.0f, s.min[k] - box.max[k]));
        else if (want < 0.0f && s.max[k] <= box.min[k] + kSkin)
            got = std::max(got, std::min(0.0f, s.max[k] - box.min[k]));
    }
    return got;
}

// Distance along a unit ray to where it enters the box; false when it misses, or starts inside.
bool rayEnters(const Vec3& origin, const Vec3& dir, const Aabb& box, float& distance, Vec3& normal) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int k = 0; k < 3; ++k) {
        if (dir[k] == 0.0f) {
            if (origin[k] <= box.min[k] || origin[k] >= box.max[k]) return false;
            continue;
        }
        float t1 = (box.min[k] - origin[k]) / dir[k];
        float t2 = (box.max[k] - origin[k]) / dir[k];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = k;
        }
        exit = std::min(exit, t2);
    }
    if (axis < 0 || !(enter < exit) || !(enter > 0.0f)) return false;
    distance = enter;
    normal = Vec3(0.0f);
    normal[axis] = dir[axis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

// A box that holds the given one however it is turned about its centre: the corners of
// the turned box lie within the length of its half size from the centre.
Aabb turnProof(const Aabb& box) {
    const Vec3 reach{glm::length(box.halfSize())};
    return {box.center() - reach, box.center() + reach};
}

template <class T>
void eraseValue(std::vector<T>& v, const T& value) {
    auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) v.erase(it);
}

}  // namespace

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

// ---- registration ----

void PhysicsWorld::add(Collider& c) {
    if (c.registered()) return;
    std::uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Entry& e = entries_[slot];
    e = Entry{};
    e.collider = &c;
    e.serial = nextSerial_++;
    e.box = c.bounds();
    c.slot_ = static_cast<int>(slot);
    link(c.transform(), slot);
    if (underBody(c.gameObject())) ++layout_;
    // Objects are usually placed right after their colliders come alive: look again later.
    fresh_.push_back(slot);
}

void PhysicsWorld::remove(Collider& c) {
    if (!c.registered()) return;
    const auto slot = static_cast<std::uint32_t>(c.slot_);
    Entry& e = entries_[slot];
    if (e.inGrid) grid_.remove(slot, e.cells);
    if (e.body) eraseValue(moving_, slot);
    eraseValue(fresh_, slot);
    unlink(c.transform(), slot);
    if (e.body) ++layout_;  // it is in a body's list
    e = Entry{};
    freeSlots_.push_back(slot);
    c.slot_ = -1;
}

// An object's colliders are chained through their entries, first enabled first; the
// object's transform is watched with the first slot as its tag.
std::uint32_t PhysicsWorld::firstSlotOf(const GameObject& object) const {
    const Transform& t = object.transform();
    return t.watcher() == this ? t.watchTag() : kNoSlot;
}

void PhysicsWorld::link(Transform& transform, std::uint32_t slot) {
    std::uint32_t first = firstSlotOf(transform.gameObject());
    if (first == kNoSlot) {
        transform.watch(this, slot);
        return;
    }
    while (entries_[first].nextOnObject != kNoSlot) first = entries_[first].nextOnObject;
    entries_[first].nextOnObject = slot;
}

void PhysicsWorld::unlink(Transform& transform, std::uint32_t slot) {
    const std::uint32_t first = firstSlotOf(transform.gameObject());
    const std::uint32_t next = entries_[slot].nextOnObject;
    if (first == slot) {
        if (next == kNoSlot) transform.watch(nullptr);
        else transform.watch(this, next);
        return;
    }
    for (std::uint32_t s = first; s != kNoSlot; s = entries_[s].nextOnObject)
        if (entries_[s].nextOnObject == slot) {
            entries_[s].nextOnObject = next;
            return;
        }
}

// A still box centred on its object's origin keeps within turn-proof cells while the
// object turns in place (a spinning coin), so its box is worked out only when something
// comes near it. The first turn has it moved to such cells.
void PhysicsWorld::moved(const Transform&, std::uint32_t firstSlot, bool turnedInPlace) {
    for (std::uint32_t slot = firstSlot; slot != kNoSlot; slot = entries_[slot].nextOnObject) {
        Entry& e = entries_[slot];
        if (turnedInPlace && e.centred) {
            if (e.turnProof && e.inGrid && !e.body) {
                e.boxStale = true;
                continue;
            }
            e.turns = true;
        }
        markMoved(slot);
    }
}

const Aabb& PhysicsWorld::boxOf(Entry& e) {
    if (e.boxStale) {
        e.box = e.collider->bounds();
        e.boxStale = false;
    }
    return e.box;
}

void PhysicsWorld::markMoved(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.movedSinceStep) return;
    e.movedSinceStep = true;
    moved_.push_back(slot);
}

void PhysicsWorld::add(RigidBody& rb) {
    if (std::find(rigidBodies_.begin(), rigidBodies_.end(), &rb) != rigidBodies_.end()) return;
    rigidBodies_.push_back(&rb);
    addBody(rb.gameObject());
}

void PhysicsWorld::remove(RigidBody& rb) {
    auto it = std::find(rigidBodies_.begin(), rigidBodies_.end(), &rb);
    if (it == rigidBodies_.end()) return;
    rigidBodies_.erase(it);
    removeBody(rb.gameObject());
}

bool PhysicsWorld::underBody(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (findBody(t->gameObject())) return true;
    return false;
}

PhysicsWorld::Body* PhysicsWorld::findBody(const GameObject& object) {
    for (Body& b : bodies_)
        if (b.object == &object) return &b;
    return nullptr;
}

void PhysicsWorld::addBody(GameObject& object) {
    if (Body* b = findBody(object)) {
        ++b->refs;
        return;
    }
    const Vec3 p = object.transform().position();
    bodies_.push_back({&object, 1, p, p, false});
    ++layout_;
}

void PhysicsWorld::removeBody(GameObject& object) {
    Body* b = findBody(object);
    if (!b || --b->refs > 0) return;
    bodies_.erase(bodies_.begin() + (b - bodies_.data()));
    ++layout_;
}

// ---- movement ----

void PhysicsWorld::noteMove(const GameObject& object, const Vec3& from, const Vec3& to) {
    Body* b = findBody(object);
    if (!b) return;
    if (!b->moved) {
        b->from = from;
        b->moved = true;
    }
    b->to = to;
}

PhysicsWorld::MoveResult PhysicsWorld::slide(const Aabb& box, const GameObject& self, const Vec3& motion) {
    refreshFresh();
    const Vec3 skin{kSkin};
    const Aabb region = box.united(box.moved(motion));
    const Aabb near{region.min - skin, region.max + skin};
    solids_.clear();
    visitNear(near, [&](std::uint32_t slot) {
        const Entry& e = entries_[slot];
        if (!e.collider || !e.collider->blocks() || !e.box.overlaps(near)) return;
        if (isUnder(e.collider->gameObject(), self)) return;
        solids_.push_back(e.box);
    });
    MoveResult result;
    Aabb at = box;
    for (int k : {1, 0, 2}) {
        const float want = motion[k];
        if (want == 0.0f) continue;
        const float got = clampAxis(at, k, want, solids_);
        if (got != want) result.flags |= k != 1 ? CollidedSides : want < 0.0f ? CollidedBelow : CollidedAbove;
        at.min[k] += got;
        at.max[k] += got;
        result.moved[k] = got;
    }
    return result;
}

void PhysicsWorld::moveRigidBodies(float dt) {
    for (RigidBody* rb : rigidBodies_) {
        if (rb->isKinematic) continue;
        if (rb->useGravity) rb->velocity += gravity * dt;
        GameObject& object = rb->gameObject();
        const Vec3 motion = rb->velocity * dt;
        const Vec3 from = object.transform().position();
        MoveResult result{motion, CollidedNone};
        std::optional<Aabb> shape;
        for (std::uint32_t slot = firstSlotOf(object); slot != kNoSlot; slot = entries_[slot].nextOnObject) {
            const Collider& c = *entries_[slot].collider;
            if (!c.blocks()) continue;
            shape = shape ? shape->united(c.bounds()) : c.bounds();
        }
        if (shape) {
            result = slide(*shape, object, motion);
            for (int k = 0; k < 3; ++k)
                if (result.moved[k] != motion[k]) rb->velocity[k] = 0.0f;
        }
        object.transform().setPosition(from + result.moved);
        noteMove(object, from, from + result.moved);
    }
}

// ---- the step ----

void PhysicsWorld::step(float dt) {
    moveRigidBodies(dt);
    assignBodies();
    refreshMoved();
    findPairs();
    diffPairs();
    for (Body& b : bodies_) b.moved = false;
    // Handlers may register colliders, move bodies or end pairs: walk a list of our own.
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) deliver(e);
    events.clear();
    if (events_.empty()) events_.swap(events);
}

Vec3 PhysicsWorld::sweepOf(const Body& body) const {
    const Vec3 now = body.object->transform().position();
    if (!body.moved || glm::length(now - body.to) > kTeleportTolerance) return Vec3(0.0f);
    return now - body.from;
}

void PhysicsWorld::assignBodies() {
    // Each is looked at again: it may have left its body, which puts it back in the grid.
    for (std::uint32_t slot : moving_) {
        entries_[slot].body = nullptr;
        entries_[slot].sweep = Vec3(0.0f);
        markMoved(slot);
    }
    moving_.clear();
    for (Body& b : bodies_) {
        if (b.foundAt != layout_ || b.parentsAt != Transform::parentChanges()) {
            b.slots.clear();
            collectSlots(*b.object, *b.object, b.slots);
            b.foundAt = layout_;
            b.parentsAt = Transform::parentChanges();
        }
        const Vec3 sweep = sweepOf(b);
        for (std::uint32_t slot : b.slots) {
            entries_[slot].body = b.object;
            entries_[slot].sweep = sweep;
            moving_.push_back(slot);
            markMoved(slot);
        }
    }
}

void PhysicsWorld::collectSlots(const GameObject& object, const GameObject& root, std::vector<std::uint32_t>& slots) {
    if (&object != &root && findBody(object)) return;  // a body of its own
    for (std::uint32_t slot = firstSlotOf(object); slot != kNoSlot; slot = entries_[slot].nextOnObject)
        slots.push_back(slot);
    for (const Transform* child : object.transform().children())
        if (child->gameObject().activeInHierarchy()) collectSlots(child->gameObject(), root, slots);
}

// Only boxes that were enabled or moved since the last step, or belong to a moving body,
// can have changed: the rest of the grid stands as it is.
void PhysicsWorld::refreshMoved() {
    refreshFresh();
    for (std::uint32_t slot : moved_) {
        Entry& e = entries_[slot];
        if (!e.collider || !e.movedSinceStep) continue;  // freed since, or listed twice
        e.movedSinceStep = false;
        refresh(slot);
    }
    moved_.clear();
}

void PhysicsWorld::refreshFresh() {
    for (std::uint32_t slot : fresh_) refresh(slot);
    fresh_.clear();
}

void PhysicsWorld::refresh(std::uint32_t slot) {
    Entry& e = entries_[slot];
    const Aabb box = e.collider->bounds();
    e.boxStale = false;
    e.centred = e.collider->center() == Vec3(0.0f);
    e.box = box;
    if (e.body) {
        // Moving colliders are checked from the short moving list, not the grid.
        if (e.inGrid) grid_.remove(slot, e.cells);
        e.inGrid = false;
        return;
    }
    // The cells come from the box itself, never from comparing it with `e.box`: a query may
    // have read the new box already without moving it in the grid.
    const SpatialGrid::Range cells = grid_.rangeOf(e.turns ? turnProof(e.box) : e.box);
    e.turnProof = e.turns;
    if (e.inGrid) {
        if (cells == e.cells) return;
        grid_.remove(slot, e.cells);
    }
    grid_.insert(slot, cells);
    e.cells = cells;
    e.inGrid = true;
}

std::uint32_t PhysicsWorld::nextStamp() {
    if (++stamp_ == 0) {
        for (Entry& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

template <class Fn>
void PhysicsWorld::visitNear(const Aabb& region, Fn&& fn) {
    const std::uint32_t stamp = nextStamp();
    auto once = [&](std::uint32_t slot) {
        Entry& e = entries_[slot];
        if (e.stamp == stamp) return;
        e.stamp = stamp;
        if (e.collider) boxOf(e);
        fn(slot);
    };
    for (std::uint32_t slot : moving_) once(slot);
    grid_.query(grid_.rangeOf(region), once);
}

void PhysicsWorld::findPairs() {
    touched_.clear();
    for (std::uint32_t slot : moving_) pairsOf(slot);
    std::sort(touched_.begin(), touched_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::pairsOf(std::uint32_t slot) {
    const Entry& me = entries_[slot];
    if (me.collider->gameObject().destroyed()) return;
    const Aabb region = me.box.united(me.box.moved(-me.sweep));
    visitNear(region, [&](std::uint32_t other) {
        const Entry& o = entries_[other];
        if (other == slot || !o.collider || o.body == me.body) return;
        if (!me.collider->isTrigger && !o.collider->isTrigger) return;
        if (o.body && other < slot) return;  // two movers: the lower slot reports the pair
        if (!sweptOverlap(me.box, o.box, me.sweep - o.sweep)) return;
        if (o.collider->gameObject().destroyed()) return;
        const bool meFirst = me.serial < o.serial;
        const std::uint32_t lo = meFirst ? me.serial : o.serial, hi = meFirst ? o.serial : me.serial;
        touched_.push_back({std::uint64_t{lo} << 32 | hi, meFirst ? slot : other, meFirst ? other : slot,
                            me.box.overlaps(o.box)});
    });
}

bool PhysicsWorld::valid(std::uint32_t slot, std::uint32_t serial) const {
    return slot < entries_.size() && entries_[slot].serial == serial &&
           !entries_[slot].collider->gameObject().destroyed();
}

void PhysicsWorld::diffPairs() {
    events_.clear();
    nextContacts_.clear();
    auto event = [&](const Pair& p, bool enter) {
        events_.push_back({p.a, p.b, static_cast<std::uint32_t>(p.key >> 32), static_cast<std::uint32_t>(p.key),
                           enter});
    };
    auto carry = [&](const Pair& p) {
        if (p.overlapping)
            nextContacts_.push_back(p);
        else
            event(p, false);
    };
    size_t i = 0, j = 0;
    while (i < contacts_.size() || j < touched_.size()) {
        const bool oldOnly = j == touched_.size() || (i < contacts_.size() && contacts_[i].key < touched_[j].key);
        const bool newOnly = !oldOnly && (i == contacts_.size() || touched_[j].key < contacts_[i].key);
        if (oldOnly) {
            // Ended; a side that went away (disabled, deactivated, destroyed) gets no exit.
            const Pair& p = contacts_[i++];
            if (valid(p.a, static_cast<std::uint32_t>(p.key >> 32)) && valid(p.b, static_cast<std::uint32_t>(p.key)))
                event(p, false);
        } else if (newOnly) {
            event(touched_[j], true);
            carry(touched_[j++]);
        } else {
            carry(touched_[j++]);
            ++i;
        }
    }
    contacts_.swap(nextContacts_);
}

void PhysicsWorld::deliver(const Event& e) {
    notify(e, true);
    notify(e, false);
}

void PhysicsWorld::notify(const Event& e, bool sideA) {
    auto stillOn = [&] { return valid(e.a, e.serialA) && valid(e.b, e.serialB); };
    if (!stillOn()) return;
    Collider& self = *entries_[sideA ? e.a : e.b].collider;
    Collider& other = *entries_[sideA ? e.b : e.a].collider;
    GameObject& object = self.gameObject();
    const size_t count = object.components().size();
    for (size_t i = 0; i < count; ++i) {
        // A handler may have switched either side off or doomed it.
        if (i > 0 && !stillOn()) return;
        Component& c = *object.components()[i];
        if (!c.isActiveAndEnabled()) continue;
        if (e.enter)
            c.onTriggerEnter(other);
        else
            c.onTriggerExit(other);
    }
}

// ---- queries ----

size_t PhysicsWorld::overlapBox(const Vec3& min, const Vec3& max, std::vector<Collider*>& out) {
    out.clear();
    refreshFresh();
    const Aabb region{glm::min(min, max), glm::max(min, max)};
    visitNear(region, [&](std::uint32_t slot) {
        const Entry& e = entries_[slot];
        if (e.collider && e.box.overlaps(region)) out.push_back(e.collider);
    });
    // Registration order, so the same world always gives the same list.
    std::sort(out.begin(), out.end(), [&](const Collider* x, const Collider* y) {
        return entries_[static_cast<size_t>(x->slot_)].serial < entries_[static_cast<size_t>(y->slot_)].serial;
    });
    return out.size();
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                bool hitTriggers) {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    refreshFresh();
    const Vec3 dir = direction / length;
    std::optional<RaycastHit> best;
    float bestDistance = maxDistance;
    const std::uint32_t stamp = nextStamp();
    auto test = [&](std::uint32_t slot) {
        Entry& e = entries_[slot];
        if (e.stamp == stamp || !e.collider) return;
        e.stamp = stamp;
        if (!hitTriggers && e.collider->isTrigger) return;
        float distance;
        Vec3 normal;
        if (!rayEnters(origin, dir, boxOf(e), distance, normal) || distance > bestDistance) return;
        bestDistance = distance;
        best = RaycastHit{e.collider, origin + dir * distance, normal, distance};
    };
    for (std::uint32_t slot : moving_) test(slot);
    grid_.forEachOversized(test);
    const bool walked = grid_.walkRay(origin, dir, maxDistance, [&](const auto& items, float reached) {
        if (reached > bestDistance) return false;
        for (std::uint32_t slot : items) test(slot);
        return true;
    });
    if (!walked)
        for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) test(slot);
    return best;
}

}  // namespace engine
