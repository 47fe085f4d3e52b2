/*
 * Creates the game manager and the sound manager only while no instance of them exists, then calls
 * the ad facade and privacy panel builders and adds a fresh progress store for each scene.
 */
#include "content/SessionObjects.h"

#include "content/SavedProgress.h"
#include "content/ads/AdsContent.h"
#include "menus/SettingsPanel.h"
#include "engine/core/Links.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/SoundManager.h"
#include "persistence/DataPresistance.h"
#include "persistence/GameStats.h"

namespace content {

void buildSessionObjects(engine::Scene& scene) {
    // The first scene builds the session's objects; later ones find them.
    if (!engine::mayLack(GameManager::instance())) {
        engine::GameObject& manager = scene.createObject("GameManager");
        GameStats& stats = manager.addComponent<GameStats>();
        GameManager& gameManager = manager.addComponent<GameManager>();
        gameManager.gamestats = &stats;
        gameManager.adsManager = &buildAdsRegistry(scene, manager);
        // Runs once per manager, so later scenes use the selection it holds instead of reading the
        // save again.
        loadSavedProgress(gameManager);
    }
    // The saved volumes are applied only when the sound manager is created here.
    if (!engine::mayLack(SoundManager::instance())) SoundManager::createIn(scene).setVolumes(savedMusicVolume(), savedEffectsVolume());
    buildAdFacade(scene);
    buildPrivacyPanel(scene);
    scene.createObject("DataPresistance").addComponent<DataPresistance>();
}

}  // namespace content
