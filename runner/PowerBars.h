#pragma once
// The HUD bars of the magnet and the score booster, draining over the power's duration.
// Only one bar shows at a time, the magnet's first.
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}

class PowerBars : public engine::Component, public engine::Singleton<PowerBars> {
public:
    engine::GameObject* MagnetObject = nullptr;       // icon and bar of the magnet
    engine::GameObject* ScoreBoosterObject = nullptr; // icon and bar of the score booster
    engine::ui::Image* magnetBar = nullptr;           // fill 1 = full duration left
    engine::ui::Image* ScoreBoosterBar = nullptr;

    void awake() override;
    void start() override;
    void update() override;

private:
    // Shows and drains one bar; when it is empty, hides it and refills it.
    static void drain(engine::GameObject* group, engine::ui::Image* bar, float duration);
};
