#pragma once
// What the missions and daily-challenge popups touch on the main menu: the one popup flag,
// the coin label and the pulsing buttons. The menu scene hands its objects over with
// link(); every call is a no-op for what is not linked.
namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace menu_seam {

struct MenuObjects {
    engine::ui::Text* currentCoinsText = nullptr;  // owned by the menu scene; cleared with it
    engine::GameObject* missionBtn = nullptr;
    engine::GameObject* missionCompleteSplash = nullptr;
    engine::GameObject* dailyChallengeBtn = nullptr;
};

void link(const MenuObjects& objects);
void unlink();

// MainMenu::isPopupOpen: true while one of the menu's popups is open; it lasts across
// scene loads.
bool isPopupOpen();
void setPopupOpen(bool open);

// The menu's popup opening: only while no popup is open, marks one open, shows the popup
// and grows it from nothing over 1 s with an overshoot. False when another popup is open.
bool openPopup(engine::GameObject& popup);

void showBalance();
// A collected mission reward: the missions button stops pulsing and loses its marker.
void missionRewardTaken();
// A collected daily reward: the daily-challenge button stops pulsing.
void dailyRewardTaken();

void resetStatics();

}  // namespace menu_seam
