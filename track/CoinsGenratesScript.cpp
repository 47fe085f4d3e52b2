/*
 * Caches the scene's CoinsGenratesScript and searches the world again when the cached reference no
 * longer holds one.
 */
#include "track/CoinsGenratesScript.h"

namespace {
engine::Ref<CoinsGenratesScript> remembered;
}

CoinsGenratesScript* CoinsGenratesScript::Instance() {
    if (!remembered) remembered = engine::World::current().findObjectOfType<CoinsGenratesScript>();
    return remembered.get();
}

void CoinsGenratesScript::resetStatics() { remembered = {}; }
