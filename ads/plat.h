#pragma once
// For scene objects that only the OPPO platform shows: before its first frame it hides
// its own object on every other platform.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class plat : public engine::Component {
public:
    engine::GameObject* thisGameObject = nullptr;

    void start() override;
};
