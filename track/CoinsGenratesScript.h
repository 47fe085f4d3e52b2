#pragma once
// A scene's list of coin patch templates, found through Instance.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

class CoinsGenratesScript : public engine::Component {
public:
    std::vector<engine::Prefab> coinsPatches;

    // The remembered one; looked up in the world on first use or once it is gone.
    static CoinsGenratesScript* Instance();

    static void resetStatics();
};
