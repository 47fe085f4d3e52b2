#pragma once
// The "GamePlay" scene: one run, built afresh for every run and restart.
namespace engine {
class Scene;
}

namespace content {

void buildGamePlayScene(engine::Scene& scene);

}  // namespace content
