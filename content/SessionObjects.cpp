#include "content/SessionObjects.h"

#include "content/SavedProgress.h"

#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/SoundManager.h"
#include "persistence/DataPresistance.h"
#include "persistence/GameStats.h"

namespace content {

void buildSessionObjects(engine::Scene& scene) {
    GameManager* created = nullptr;
    if (!GameManager::instance()) {
        engine::GameObject& manager = scene.createObject("GameManager");
        GameStats& stats = manager.addComponent<GameStats>();
        created = &manager.addComponent<GameManager>();
        created->gamestats = &stats;
    }
    if (!SoundManager::instance()) SoundManager::createIn(scene);
    if (created) loadSavedProgress(*created);
    scene.createObject("DataPresistance").addComponent<DataPresistance>();
}

}  // namespace content
