#pragma once
// The game's two scenes, "MainMenu" and "GamePlay", built in code.
namespace engine {
class World;
}

namespace content {

void registerScenes(engine::World& world);

}  // namespace content
