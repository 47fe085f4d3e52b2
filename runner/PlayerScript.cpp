/*
 * Drives the runner through the character controller. Swipe methods change the heading, the
 * vertical speed, the gravity and the clips between frames, and update() turns the result into
 * movement while the game is in the Playing state. On the ground the velocity is rebuilt from
 * heading and tilt in each step; in the air the horizontal part is kept and gravity alone acts. A
 * jump, a roll or a turn also schedules the run clip's return on the animation controller.
 */
#include "runner/PlayerScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animation.h"
#include "game/GameManager.h"
#include "game/SoundManager.h"
#include "runner/PlayerAnimationController.h"
#include "runner/PlayerConstants.h"
#include "runner/PlayerPowerManager.h"
#include "runner/Tags.h"

namespace {

constexpr float kTiltSteering = 0.9f;      // sideways speed per g of tilt, as a share of speed
constexpr float kMaxFallSpeed = 80.0f;     // units/s downward
constexpr float kAirRollGravity = 1000.0f; // drops a runner that rolls in the air at once
constexpr float kJumpRunClipDelay = 0.6f;
constexpr float kRollRunClipDelay = 0.8f;
constexpr float kTurnRunClipDelay = 0.2f;
constexpr float kSlideDelay = 0.2f;
constexpr float kParticleSeconds = 0.5f;

bool playing() { return GameManager::gameState == GameManager::GameState::Playing; }
// Not the opposite of playing(): in any state other than these two the runner stands still, yet
// swipes are still accepted.
bool crashed() { return GameManager::gameState == GameManager::GameState::GameOver; }

float tuningGravity() { return engine::linked(PlayerConstants::instance) ? PlayerConstants::instance->gravity : 0.0f; }

engine::Animation* animationOf(engine::GameObject* model) {
    return model ? model->getComponent<engine::Animation>() : nullptr;
}

void stopFootsteps() {
    if (SoundManager* sound = engine::linked(SoundManager::instance()); sound && sound->otherloop) sound->otherloop->stop();
}

// Restores the run clip after `delay`, replacing a pending restore when `replace` is set.
void scheduleRunClip(float delay, bool replace) {
    PlayerAnimationController* animator = engine::linked(PlayerAnimationController::instance);
    if (!animator) return;
    // The restore is queued on the animator under one name, so cancelling it drops whichever jump,
    // roll or turn asked for it earlier.
    if (replace) animator->cancelInvoke("PlayRunAnimation");
    animator->invoke("PlayRunAnimation", delay, [animator] { animator->PlayRunAnimation(); });
}

}  // namespace

void PlayerScript::awake() {
    claim();
    myTransform = &transform();
}

void PlayerScript::start() {
    if (magnetObject) magnetObject->setActive(false);
    gravity = tuningGravity();
    if (const PlayerConstants* tuning = engine::linked(PlayerConstants::instance)) speed = tuning->playerStartSpeed;
}

void PlayerScript::update() {
    if (!playing() || !controller) return;
    isGrounded = controller->isGrounded();
    if (isGrounded) baseHeight = myTransform->position().y;
    // Rebuilding overwrites the whole velocity, so it is skipped for one step after a jump;
    // otherwise the upward speed would be lost before the runner leaves the ground. Tilt has no
    // effect in the air because this is the sole place that reads it.
    if (isGrounded && !jumpJustPressed) rebuildGroundVelocity();
    jumpJustPressed = false;

    const float dt = engine::Time::deltaTime();
    // With gravity 120 and a 0.02 s frame, a jump speed of 40 drops to 37.6 in the first step. The
    // floor of -80 caps long falls and the strong gravity of an air roll.
    moveDirection.y = std::max(-kMaxFallSpeed, moveDirection.y - gravity * dt);
    yPos = moveDirection.y;
    controller->move(moveDirection * dt);

    // Asks the controller again, since the move just made may have brought the runner down;
    // isGrounded still holds the state from before it.
    if (hasJumpedFromGround && controller->isGrounded()) land();
}

void PlayerScript::rebuildGroundVelocity() {
    GameManager* manager = engine::linked(GameManager::instance());
    const bool tiltFree = manager && manager->playercheck;
    // A tilt of 0.5 g gives 0.45, which at speed 50 becomes 22.5 units/s sideways.
    const float steering = tiltFree ? 0.0f : engine::Input::acceleration().x * kTiltSteering;
    // The vertical term only moves a runner with a jetpack, which this game never gives.
    const engine::Vec3 local{steering, static_cast<float>(isJetPackActive), speedBoostDueToJetPack};
    // The vector is in the runner's own axes; the rotation turns it to the current heading, so
    // forward follows each corner.
    moveDirection = myTransform->rotation() * local * speed;
}

void PlayerScript::land() {
    engine::log::debug("Has Touched Ground");
    hasJumpedFromGround = false;
    // After a roll in the air the roll's own restore brings the run clip back.
    if (gravity == tuningGravity())
        if (auto* animator = engine::linked(PlayerAnimationController::instance)) animator->PlayRunAnimation();
    if (auto* powers = engine::linked(PlayerPowerManager::instance)) powers->isJetPackJustTurnedOff = false;
    // Must come after the comparison above, which recognises an air roll by its changed gravity.
    gravity = tuningGravity();
}

void PlayerScript::UpSwiped() {
    // Asks the controller directly instead of using the flag from the last step, so a second swipe
    // in mid-air does not jump again.
    if (!controller || !controller->isGrounded() || crashed()) return;
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlayJumpSound();
    stopFootsteps();
    jumpJustPressed = true;
    // Replaces just the vertical speed; the sideways and forward speed of the last ground step
    // carry through the jump.
    moveDirection.y = engine::linked(PlayerConstants::instance) ? PlayerConstants::instance->jumpHeight : 0.0f;
    // Replacing matters here: a restore left over from a roll would break off the jump clip early.
    scheduleRunClip(kJumpRunClipDelay, true);
    if (engine::Animation* anim = animationOf(playerFBX)) anim->play("Jump_d1");
    hasJumpedFromGround = true;
}

void PlayerScript::DownSwiped() {
    engine::Animation* anim = animationOf(playerFBX);
    if (anim && anim->isPlaying("Flying")) return;
    if (engine::linked(PlayerPowerManager::instance) && PlayerPowerManager::instance->isJetPackJustTurnedOff) return;
    if (crashed()) return;
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlaySlideSound();
    // At 1000 units/s² a runner at the top of a jump reaches the fall limit of 80 in 0.08 s.
    // land() puts the normal gravity back after the jump.
    if (!controller || !controller->isGrounded()) gravity = kAirRollGravity;
    stopFootsteps();
    isRolling = true;
    if (anim) anim->play("Roll_d1");
    scheduleRunClip(kRollRunClipDelay, true);
    invoke("WaitSlide", kSlideDelay, [this] { WaitSlide(); });
}

void PlayerScript::RightSwiped() {
    if (crashed()) return;
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlaySwipeSound();
    // The sound plays in the air too, but the heading changes only if the last step began on the
    // ground.
    if (!isGrounded) return;
    // Without replacing, a restore still pending from a jump or a roll keeps its own time.
    scheduleRunClip(kTurnRunClipDelay, false);
    // This y is the quaternion component, whose sign tells left from right. Facing -90 it is about
    // -0.71, so a right swipe returns to 0; from 0 or 90 the result is 90. The heading thus never
    // goes past a quarter turn.
    face(myTransform->rotation().y < 0.0f ? 0.0f : 90.0f);
}

void PlayerScript::LeftSwiped() {
    if (crashed()) return;
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlaySwipeSound();
    if (!isGrounded) return;
    // Mirror of the right swipe: from 90 back to 0, otherwise to -90.
    face(myTransform->rotation().y > 0.0f ? 0.0f : -90.0f);
    scheduleRunClip(kTurnRunClipDelay, false);
}

void PlayerScript::face(float yaw) { myTransform->setRotation(engine::eulerDegrees(0.0f, yaw, 0.0f)); }

void PlayerScript::WaitSlide() { slideDown = false; }

void PlayerScript::ParticleFunc() {
    if (powerUpPick) powerUpPick->setActive(true);
    invoke("HideParticle", kParticleSeconds, [this] { HideParticle(); });
}

void PlayerScript::HideParticle() {
    if (powerUpPick) powerUpPick->setActive(false);
}

// A scale of 1 is normal speed, so game time is neither slowed nor hurried.
void PlayerScript::StartSlowMovement() { engine::Time::setTimeScale(1.0f); }

// Touching a tagged trigger raises a flag and leaves the heading alone; the swipes do the turning.
void PlayerScript::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag(tag::kLeft)) LeftTurn = true;
    if (other.gameObject().compareTag(tag::kRight)) RightTurn = true;
}
