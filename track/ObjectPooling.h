#pragma once
// A pool of reusable objects of one kind. An object is free while hidden and in use while
// shown: hiding it gives it back. The pool only grows and never destroys what it made.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

class ObjectPooling : public engine::Component {
public:
    engine::Prefab objectToPool;                   // what the pool makes when none is free
    std::vector<engine::GameObject*> objectArrayList;  // everything it made, oldest first

    // The first hidden object, or a new one under the pool's object. The caller places
    // and shows it.
    engine::GameObject& GetObject();
};
