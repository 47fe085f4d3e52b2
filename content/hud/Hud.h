#pragma once
// The game scene's screen: the HUD canvas with score, coins, pause, count-down, power
// bars, the daily-word panel and the pause, revive and game-over popups, and the intro
// camera move that shows the runner before the count-down.
#include <vector>

namespace engine {
class GameObject;
class Scene;
namespace ui {
class Image;
}
}  // namespace engine
class GamePlayUI;
class SaveMePopUp;
class PowerBars;

namespace content {

// Objects of the game scene the HUD drives, built before it.
struct HudLinks {
    engine::GameObject* mainCamera = nullptr;      // carries the follow camera
    std::vector<engine::GameObject*> players;      // one runner per character
};

struct Hud {
    engine::GameObject* canvas = nullptr;
    GamePlayUI* gamePlayUI = nullptr;
    SaveMePopUp* saveMePopUp = nullptr;
    PowerBars* powerBars = nullptr;
    engine::GameObject* cameraMovement = nullptr;
    // One slot per letter of the daily word, hidden until the daily challenge fills them.
    std::vector<engine::ui::Image*> dailyLetterSlots;
};

inline constexpr int kDailyLetterSlots = 8;

Hud buildHud(engine::Scene& scene, const HudLinks& links);

}  // namespace content
