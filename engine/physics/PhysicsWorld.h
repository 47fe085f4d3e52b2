#pragma once
// Trigger contacts between moving bodies and boxes, solid sliding and spatial queries.
//
// Each fixed step: rigid bodies fall and move, every collider's world box is refreshed
// (a still box whose cells changed is re-bucketed in the grid), then each collider of a
// moving body is swept from where its body stood at the previous step and tested against
// the grid. A moving body is an object with a CharacterController or RigidBody; colliders
// on it and on the objects under it move with it and never touch each other; two still
// colliders never touch either. A pair touches when at least one of the two is a trigger.
// New pairs get onTriggerEnter, ended ones onTriggerExit; a pair passed through within one
// step gets both. Events are collected first and delivered after the step to every enabled
// component on each side's object (not its parents), the side enabled first hearing first.
//
// A collider that is disabled, deactivated or destroyed while touching something leaves
// its pairs silently: neither side gets an exit, and events still queued for it are
// dropped. Enabled again inside a trigger, it gets a fresh enter.
//
// Only motion made by CharacterController::move or a rigid body's own step is swept;
// setting an object's position teleports it. At each step the boxes of colliders whose
// transforms moved (and of moving bodies) are read anew; the rest stay where they were. A
// still box centred on an object that only turns in place is read when something comes
// near it.
// Sliding and queries between two steps see where boxes stood at the last step (a
// collider enabled since then is read at once).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/SpatialGrid.h"

namespace engine {

class Collider;
class CharacterController;
class GameObject;
class RigidBody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld final : private MoveWatcher {
public:
    static constexpr float kCellSize = 8.0f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity{0.0f, -9.81f, 0.0f};

    // Runs after each fixed step: moves rigid bodies, finds new and ended contacts and
    // delivers them.
    void step(float dt);

    // Colliders (solid and trigger) whose box overlaps [min, max]; returns their count.
    size_t overlapBox(const Vec3& min, const Vec3& max, std::vector<Collider*>& out);
    // The nearest box hit by the ray within maxDistance. Boxes that contain the origin are
    // not hit (a ray cast from inside the caster's own box sees past it).
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      bool hitTriggers = true);

    size_t colliderCount() const { return entries_.size() - freeSlots_.size(); }
    size_t contactCount() const { return contacts_.size(); }

    struct MoveResult {
        Vec3 moved{0.0f};
        unsigned flags = 0;
    };

private:
    friend class Collider;
    friend class CharacterController;
    friend class RigidBody;

    static constexpr std::uint32_t kNoSlot = ~0u;
    struct Entry {
        Collider* collider = nullptr;
        std::uint32_t serial = 0;  // unique per registration; 0 when the slot is free
        Aabb box;
        SpatialGrid::Range cells;
        bool inGrid = false;
        const GameObject* body = nullptr;  // the moving body it belongs to, as of the last step
        Vec3 sweep{0.0f};                  // its body's swept motion in the last step
        std::uint32_t stamp = 0;           // query de-duplication
        bool movedSinceStep = false;       // listed in moved_
        std::uint32_t nextOnObject = kNoSlot;  // the next collider on the same object
        bool turns = false;      // has turned in place: wants turn-proof cells
        bool turnProof = false;  // in the grid by the box that holds it however it turns
        bool boxStale = false;   // turned in place since `box` was worked out
        bool centred = false;    // its collider's center is its object's origin, as last read
    };
    struct Body {
        GameObject* object;
        int refs;
        Vec3 from{0.0f};  // where the first sweepable move since the last step began
        Vec3 to{0.0f};    // where the last one ended
        bool moved = false;
        // The colliders on it and under it (not under a body of their own), found again
        // only when colliders, bodies or parents changed since.
        std::vector<std::uint32_t> slots{};
        std::uint64_t foundAt = ~0ull;
        std::uint64_t parentsAt = ~0ull;
    };
    struct Pair {
        std::uint64_t key;  // both serials, lower first
        std::uint32_t a, b;  // slots
        bool overlapping;    // still overlapping at the end of the step
    };
    struct Event {
        std::uint32_t a, b;
        std::uint32_t serialA, serialB;
        bool enter;
    };

    // Registration, called from the components' enable and disable hooks.
    void add(Collider& c);
    void remove(Collider& c);
    void add(RigidBody& rb);
    void remove(RigidBody& rb);
    void addBody(GameObject& object);
    void removeBody(GameObject& object);

    // Slides a box by motion through the solids, axis by axis (y first, so a body resting
    // on a floor is grounded before it moves sideways); self and its subtree never block.
    MoveResult slide(const Aabb& box, const GameObject& self, const Vec3& motion);
    // Records a sweepable move of a body's object.
    void noteMove(const GameObject& object, const Vec3& from, const Vec3& to);

    Body* findBody(const GameObject& object);
    bool underBody(const GameObject& object);
    void moveRigidBodies(float dt);
    void assignBodies();
    void collectSlots(const GameObject& object, const GameObject& root, std::vector<std::uint32_t>& slots);
    Vec3 sweepOf(const Body& body) const;
    void moved(const Transform& transform, std::uint32_t firstSlot, bool turnedInPlace) override;
    const Aabb& boxOf(Entry& e);
    std::uint32_t firstSlotOf(const GameObject& object) const;
    void link(Transform& transform, std::uint32_t slot);
    void unlink(Transform& transform, std::uint32_t slot);
    void markMoved(std::uint32_t slot);
    void refreshMoved();
    void refreshFresh();
    void refresh(std::uint32_t slot);
    void findPairs();
    void pairsOf(std::uint32_t slot);
    void diffPairs();
    void deliver(const Event& e);
    void notify(const Event& e, bool sideA);
    bool valid(std::uint32_t slot, std::uint32_t serial) const;
    std::uint32_t nextStamp();
    template <class Fn>
    void visitNear(const Aabb& region, Fn&& fn);

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> fresh_;   // registered since the last refresh
    std::vector<std::uint32_t> moving_;  // colliders of moving bodies, as of the last step
    std::vector<std::uint32_t> moved_;   // colliders whose transforms moved since the last step
    std::vector<Body> bodies_;
    std::vector<RigidBody*> rigidBodies_;
    SpatialGrid grid_{kCellSize};
    std::vector<Pair> contacts_;  // sorted by key
    std::vector<Pair> touched_;
    std::vector<Pair> nextContacts_;
    std::vector<Event> events_;
    std::vector<Aabb> solids_;
    std::uint32_t nextSerial_ = 1;
    std::uint64_t layout_ = 0;  // counts changes of bodies and of colliders under them
    std::uint32_t stamp_ = 0;
};

}  // namespace engine
