#pragma once
// A button that goes away for good once the player has watched a rewarded video for it:
// its unlock flag is a 1 in the save under a key chosen per button.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class ADButton : public engine::Component {
public:
    enum class AdKeyType : std::int32_t { Guid = 0, ParentName = 1, Input = 2 };

    std::string key;
    AdKeyType adKeyType = AdKeyType::Guid;

    ADButton() = default;
    ADButton(AdKeyType type, std::string key = {}) : key(std::move(key)), adKeyType(type) {}

    void awake() override;
    void update() override;

    // The click: a rewarded video that unlocks the button.
    void UnlockRewardAD();
    // Stores the flag and hides the button now.
    void unlock();
};
