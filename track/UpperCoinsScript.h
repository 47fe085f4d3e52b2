#pragma once
// The air line: a long line of pooled coins high above the road ahead of the runner,
// over the center lane with side-lane stretches every ten coins.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

class UpperCoinsScript : public engine::Component, public engine::Singleton<UpperCoinsScript> {
public:

    void awake() override;

    void CreateJetpackCoins();

private:
    engine::Routine LayAirLine();
};
