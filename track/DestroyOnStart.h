#pragma once
// Destroys its own object as soon as it is created (editor-only helpers in a scene).
#include "engine/core/Component.h"

class DestroyOnStart : public engine::Component {
public:
    void awake() override;
};
