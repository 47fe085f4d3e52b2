#pragma once
// Each time it becomes active it shows its parent, and hides it again 10 s later.
#include "engine/core/Component.h"

class StartGate : public engine::Component {
public:
    void onEnable() override;

private:
    void ShowParent(bool show);
};
