#include "content/SessionObjects.h"

#include "content/ads/AdsContent.h"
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
        GameManager& game = manager.addComponent<GameManager>();
        game.gamestats = &stats;
        game.adsManager = &buildAdsRegistry(scene, manager);
    }
    if (!SoundManager::instance()) SoundManager::createIn(scene);
    buildAdFacade(scene);
    buildPrivacyPanel(scene);
    scene.createObject("DataPresistance").addComponent<DataPresistance>();
}

}  // namespace content
