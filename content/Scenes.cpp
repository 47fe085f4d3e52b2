#include "content/Scenes.h"

#include "content/GamePlayScene.h"
#include "content/SessionObjects.h"
#include "engine/core/World.h"

namespace content {

void registerScenes(engine::World& world) {
    world.registerScene("MainMenu", [](engine::Scene& scene) { buildSessionObjects(scene); });
    world.registerScene("GamePlay", buildGamePlayScene);
}

}  // namespace content
