#pragma once
// A world with helpers to place boxes and a runner, plus components that log contacts
// and move the runner, for the physics tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace physics_test {

using engine::Collider;
using engine::GameObject;
using engine::Vec3;

// Writes "<self>:enter:<other>" and "<self>:exit:<other>" to a log shared by the test, so
// the order across both sides shows and entries outlive destroyed objects.
struct Recorder : engine::Component {
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    std::function<void(Collider&)> onEnter;

    void onTriggerEnter(Collider& other) override {
        log_.push_back(gameObject().name() + ":enter:" + other.gameObject().name());
        if (onEnter) onEnter(other);
    }
    void onTriggerExit(Collider& other) override {
        log_.push_back(gameObject().name() + ":exit:" + other.gameObject().name());
    }

private:
    std::vector<std::string>& log_;
};

// Moves its object's controller at a constant velocity, in fixedUpdate or in update.
struct Mover : engine::Component {
    Vec3 velocity{0.0f};
    bool perFixedStep = true;

    void fixedUpdate() override {
        if (perFixedStep) push();
    }
    void update() override {
        if (!perFixedStep) push();
    }

private:
    void push() { gameObject().getComponent<engine::CharacterController>()->move(velocity * engine::Time::deltaTime()); }
};

class PhysicsScene : public testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // one fixed step per frame

    Collider& box(const std::string& name, const Vec3& position, const Vec3& size, bool trigger,
                  const std::string& tag = "Untagged") {
        GameObject& o = world.createObject(name);
        o.setTag(tag);
        o.transform().setPosition(position);
        auto& c = o.addComponent<Collider>();
        c.setSize(size);
        c.isTrigger = trigger;
        return c;
    }
    Recorder& record(GameObject& o) { return o.addComponent<Recorder>(log); }

    // A 0.5 x 1 x 0.5 controller standing with its feet at y = 0.
    engine::CharacterController& runner(const Vec3& at = Vec3(0.0f, 0.5f, 0.0f), const std::string& name = "Runner") {
        GameObject& o = world.createObject(name);
        o.setTag("Player");
        o.transform().setPosition(at);
        auto& cc = o.addComponent<engine::CharacterController>();
        cc.radius = 0.25f;
        cc.height = 1.0f;
        return cc;
    }
    Mover& mover(GameObject& o, const Vec3& velocity, bool perFixedStep = true) {
        auto& m = o.addComponent<Mover>();
        m.velocity = velocity;
        m.perFixedStep = perFixedStep;
        return m;
    }
    void frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }

    engine::World world;
    std::vector<std::string> log;
};

}  // namespace physics_test
