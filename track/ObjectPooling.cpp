/*
 * Hands out the oldest hidden object, still hidden, so callers must show it before asking again or
 * they get the same one.
 */
#include "track/ObjectPooling.h"

#include "engine/core/GameObject.h"

engine::GameObject& ObjectPooling::GetObject() {
    for (engine::GameObject* o : objectArrayList)
        if (!o->activeSelf()) return *o;
    engine::GameObject& made = engine::World::current().instantiate(objectToPool, engine::Vec3{0.0f},
                                                                    engine::Quat{1, 0, 0, 0}, &transform());
    objectArrayList.push_back(&made);
    return made;
}
