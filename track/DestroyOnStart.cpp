/*
 * Asks the world to destroy the owning object during awake.
 */
#include "track/DestroyOnStart.h"

#include "engine/core/World.h"

void DestroyOnStart::awake() { engine::World::current().destroy(gameObject()); }
