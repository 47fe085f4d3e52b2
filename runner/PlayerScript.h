#pragma once
// The runner's motor: runs forward at a constant speed, steers by tilt, jumps, rolls and
// turns at corners, moving through the character controller each frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"

namespace engine {
class CharacterController;
class GameObject;
class Transform;
}

class PlayerScript : public engine::Component, public engine::Singleton<PlayerScript> {
public:
    engine::GameObject* playerFBX = nullptr;      // the model with the legacy animation
    engine::GameObject* magnetObject = nullptr;   // shown while the magnet is active
    engine::GameObject* jetPackObject = nullptr;
    engine::GameObject* powerUpPick = nullptr;    // the pickup flash
    engine::CharacterController* controller = nullptr;
    float speed = 0;          // forward speed, units/s
    bool isGrounded = false;  // the controller's flag at the start of the last step
    bool slideDown = false;
    float baseHeight = 0;           // height at the last grounded step
    int isJetPackActive = 0;        // scales the vertical term of the ground velocity
    float speedBoostDueToJetPack = 1;  // scales the forward term of the ground velocity
    bool isRolling = false;         // from a roll until the run clip returns; passes hurdles
    bool LeftTurn = false;
    bool RightTurn = false;
    float yPos = 0;  // vertical speed after the last clamp
    bool hasJumpedFromGround = false;
    bool jumpJustPressed = false;  // the next step keeps the jump's upward speed

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    void UpSwiped();
    void DownSwiped();
    void LeftSwiped();
    void RightSwiped();
    void WaitSlide();
    void ParticleFunc();
    void HideParticle();
    void StartSlowMovement();

    // Read-only views of the motor state, for the cameras and tests.
    float currentGravity() const { return gravity; }
    const engine::Vec3& velocity() const { return moveDirection; }

private:
    void rebuildGroundVelocity();
    void land();
    // Faces the given world heading (degrees about y).
    void face(float yaw);

    engine::Transform* myTransform = nullptr;
    float gravity = 0;
    engine::Vec3 moveDirection{0.0f};
};
