#pragma once
// The progression pieces of the game scene: the daily challenge that lays the word's
// letters and shows them on the HUD's letters panel, and the objective ladder that takes
// the run's figures at each crash.
#include <vector>

namespace engine {
class GameObject;
class Scene;
namespace ui {
class Image;
}
}  // namespace engine

namespace content {

void buildRunProgression(engine::Scene& scene, const std::vector<engine::ui::Image*>& letterSlots,
                         engine::GameObject* lettersPanel);

}  // namespace content
