#pragma once
// The air line: a long line of pooled coins high above the road ahead of the runner,
// over the center lane with side-lane stretches every ten coins.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class UpperCoinsScript : public engine::Component {
public:
    static UpperCoinsScript* instance;

    ~UpperCoinsScript() override;

    void awake() override;

    void CreateJetpackCoins();

    static void resetStatics();

private:
    engine::Routine LayAirLine();
};
