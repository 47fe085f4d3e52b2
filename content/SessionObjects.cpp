#include "content/SessionObjects.h"

#include "content/SavedProgress.h"

#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/SoundManager.h"
#include "persistence/DataPresistance.h"
#include "persistence/GameStats.h"

namespace content {

void buildSessionObjects(engine::Scene& scene) {
    if (!GameManager::instance()) {
        engine::GameObject& manager = scene.createObject("GameManager");
        GameStats& stats = manager.addComponent<GameStats>();
        GameManager& gameManager = manager.addComponent<GameManager>();
        gameManager.gamestats = &stats;
        loadSavedProgress(gameManager);
    }
    if (!SoundManager::instance()) SoundManager::createIn(scene);
    scene.createObject("DataPresistance").addComponent<DataPresistance>();
}

}  // namespace content
