#pragma once
// The chest's own animation on the chest panel: an idle wobble whose pace follows speed
// (the panel drives it from the bar), and the lid flying open once the chest opens.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace Orvel::AdModule {

class ChestAnimation : public engine::Component {
public:
    float speed = 1.0f;
    engine::GameObject* chest = nullptr;  // the whole chest, wobbled
    engine::GameObject* lid = nullptr;    // lifted when open
    engine::GameObject* glow = nullptr;   // shown when open

    void playOpen();
    bool isOpen() const { return open_; }

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    float phase_ = 0.0f;
    float restX_ = 0.0f;  // where the chest stands when still
    float openSeconds_ = 0.0f;
    bool open_ = false;
};

}  // namespace Orvel::AdModule
