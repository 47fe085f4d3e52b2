#pragma once
// Everything the runner touches, by the other object's tag: coins, power-ups, the
// checkpoint, side paths, and the obstacles, traps and ground that end the run.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"

namespace engine {
class GameObject;
}

class PlayerCollisionDetector : public engine::Component, public engine::Singleton<PlayerCollisionDetector> {
public:
    engine::GameObject* coinPfx = nullptr;  // the coin sparkle on the runner
    engine::Vec3 posPlayer{0.0f};           // the checkpoint: the last "StartCollider" touched

    // The singleton; looked up in the world when empty.
    static PlayerCollisionDetector* Instance();

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;

    void StartDeath();
    void PlaySounds();
    void StopCoinPfxEmition();

    // This run's pickups, for the objective ladder. Both power-ups count in collectedMegnets.
    int magnetPickups() const { return collectedMegnets - scoreBooster; }
    int scoreBoosterPickups() const { return scoreBooster; }

private:
    void collectCoin(engine::GameObject& coin);
    void pickMagnet(engine::GameObject& pickup);
    void pickBooster(engine::GameObject& pickup);
    void pickShield(engine::GameObject& pickup);
    void openSidePath(engine::GameObject& bend);
    // Crash sequence A (hurdles) when deathFirst, else B (trap, ground).
    void crash(bool deathFirst);
    void playDeathClip();

    int collectedMegnets = 0;
    int scoreBooster = 0;
};
