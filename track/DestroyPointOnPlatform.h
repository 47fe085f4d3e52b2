#pragma once
// The marker on a platform: 7 s after the runner passes it, the chain recycles the
// platform (the marker's parent).
#include "engine/core/Component.h"

class DestroyPointOnPlatform : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;

private:
    void RecycleParent();
};
