/*
 * Pairs each scene name with its builder function, the name being the key for loading it.
 */
#include "content/Scenes.h"

#include "content/GamePlayScene.h"
#include "content/MainMenuScene.h"
#include "engine/core/World.h"

namespace content {

void registerScenes(engine::World& world) {
    world.registerScene("MainMenu", buildMainMenuScene);
    world.registerScene("GamePlay", buildGamePlayScene);
}

}  // namespace content
