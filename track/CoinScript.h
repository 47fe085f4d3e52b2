#pragma once
// A coin: spins while shown and, once the magnet's catch volume has met it, flies to the
// runner whenever a camera can see it.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

class CoinScript : public engine::Component {
public:
    engine::GameObject* coinRenderer = nullptr;  // the visible part; its visibility gates the pull
    float speed = 50;                            // pull speed, units/s
    bool moveCoinTowardsPlayer = false;          // caught by the magnet

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine UpdateCoin();
    bool RendererVisible() const;
    void PullTowardsRunner(float dt);
};
