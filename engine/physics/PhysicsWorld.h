#pragma once
// Trigger contacts between moving bodies and boxes.
namespace engine {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    // Runs after each fixed step: finds new and ended contacts and delivers them.
    void step(float dt);
};

}  // namespace engine
