#pragma once
// On the game-over popup: each time the popup shows, an interstitial advert is requested.
#include "engine/core/Component.h"

class GameOver : public engine::Component {
public:
    void onEnable() override;
};
