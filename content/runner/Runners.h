#pragma once
// The runners of the game scene: one runner object per character, each with its motor,
// contacts, powers, model and effects, under one "Players" object. Only the selected one
// starts active, so only its singletons register.
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// Height the characters are drawn at on the road, in world units.
inline constexpr float kRunnerScale = 2.2f;

std::vector<engine::GameObject*> buildRunners(engine::Scene& scene, int selected);

}  // namespace content
