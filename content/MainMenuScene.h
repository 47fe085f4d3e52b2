#pragma once
// The "MainMenu" scene, the first one: the selected runner on a podium, the best score
// and the coin balance, and the play button.
namespace engine {
class Scene;
}

namespace content {

void buildMainMenuScene(engine::Scene& scene);

}  // namespace content
