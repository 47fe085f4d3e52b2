#pragma once
// The four runners the player can choose from and the guard who chases them. Each is a
// jointed model standing on y = 0 at its root and facing +z, about 1.8 units tall.
#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

int characterCount();
// Display name of a runner; indexes outside 0..count-1 are brought into range.
std::string characterName(int index);
// The key of the name the selection popup shows ("runner.grandpa_joe").
std::string characterNameKey(int index);

// Builds runner `index` (brought into range) under `parent` and returns the model, which
// carries an engine::Animation with the clips "Idle" (played first), "Run_d1" (looping),
// "Jump_d1", "Roll_d1" and "DeathOne_d1" (each played once).
engine::GameObject& buildCharacter(engine::Scene& scene, int index, engine::GameObject* parent = nullptr);

// Builds the chaser under `parent` and returns its model, which carries an
// engine::Animator: bool "idle" true plays "Idle", false plays "Run". It starts idle.
engine::GameObject& buildChaser(engine::Scene& scene, engine::GameObject* parent = nullptr);

}  // namespace content
