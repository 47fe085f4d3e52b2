#pragma once
// The side path pieces of a bend: the runner's trigger contact with this object's
// "TurnPathOn" trigger shows patches[0] and patches[1]. No behaviour of its own.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class TrunPatchesOnScript : public engine::Component {
public:
    std::vector<engine::GameObject*> patches;
};
