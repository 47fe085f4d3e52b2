#pragma once
// One entry of the missions popup: its collect button pays the mission's coin reward once,
// after the run has unlocked it, and a tick replaces the button for good.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class Mission : public engine::Component {
public:
    int id = 0;                // the entry's number, for the scene's own use
    int coinsOnCompletion = 0;  // the reward
    engine::GameObject* coinsBtn = nullptr;  // owned by the popup, which this lives in
    engine::GameObject* tick = nullptr;

    // Collects mission i's reward; nothing unless its state reads "Unlocked", so a reward
    // is never paid twice.
    void MissionClick(int i);
};
