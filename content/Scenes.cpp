#include "content/Scenes.h"

#include "engine/core/World.h"

namespace content {

void registerScenes(engine::World& world) {
    world.registerScene("MainMenu", [](engine::Scene&) {});
    world.registerScene("GamePlay", [](engine::Scene&) {});
}

}  // namespace content
