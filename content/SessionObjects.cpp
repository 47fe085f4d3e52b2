#include "content/SessionObjects.h"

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
        manager.addComponent<GameManager>().gamestats = &stats;
    }
    if (!SoundManager::instance()) SoundManager::createIn(scene);
    scene.createObject("DataPresistance").addComponent<DataPresistance>();
}

}  // namespace content
