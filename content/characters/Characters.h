#pragma once
// The runners the player can choose from and the guard who chases them. Each is a
// jointed model standing on y = 0 at its root and facing +z, about 1.8 units tall.
#include <string>
#include <vector>

#include "content/characters/CharacterClips.h"
#include "content/characters/Humanoid.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// One runner: everything the menus and the run need to know of it. A new runner is one
// more entry in runnerKinds(); the selection popup, its paging, the save's owned flags
// and the game scene all follow the list.
struct RunnerKind {
    std::string name;
    int price = 0;  // coins in the selection popup; the first runner is everyone's
    BodyShape shape;
    Palette colours;
    Gait gait;
    void (*dress)(const Rig& rig, const BodyShape& shape) = nullptr;  // extras on the body; may be none
};

// Every runner, in selection order. Tests may add a kind for the scenes they build.
std::vector<RunnerKind>& runnerKinds();

int characterCount();
// Display name of a runner; indexes outside 0..count-1 are brought into range.
std::string characterName(int index);
// Price in coins of a runner; indexes outside 0..count-1 are brought into range.
int characterPrice(int index);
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
