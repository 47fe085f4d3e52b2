#pragma once
// The main menu: coin balance, best score and the selected character on the background,
// the play button, and the menu's popups (missions, daily word, settings with the sound
// switch and the privacy-consent popups, store, character selection, quit). Every popup
// opens with the same grow-in and one static flag keeps a second popup from opening on
// top. It also pays the menu's 200-coin rewards and sells and selects characters.
//
// Links are set by the scene builder; all point into the menu scene and live as long as
// it does. A missing link makes its handler do nothing (logged once).
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "menus/NamedOperations.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine
struct CharacterSelectionScript;

class MainMenu : public engine::Component, public NamedOperations {
public:
    static constexpr int kMenuReward = 200;      // coins of the menu's video and the chest
    static constexpr float kPopupGrowSeconds = 1.0f;
    static constexpr float kNoticeSeconds = 0.5f;

    engine::GameObject* MissionPopup = nullptr;  // declared for the scene; unused
    engine::GameObject* StorePopup = nullptr;
    engine::GameObject* SettingsPopup = nullptr;
    engine::GameObject* SelectionPopup = nullptr;
    engine::GameObject* missionPannel = nullptr;  // built by the missions popup's builder
    engine::GameObject* quitPopup = nullptr;
    engine::GameObject* RewardedVideoPopUp = nullptr;
    engine::GameObject* ObjectivePanel = nullptr;  // declared for the scene; unused
    engine::GameObject* mainPriceBtn = nullptr;
    std::vector<engine::GameObject*> priceBtn;  // one buy control per character; its parent is shown or hidden
    std::vector<engine::ui::Text*> characterPrice;
    std::vector<int> _characterPrice;
    engine::ui::Text* currentCoinsText = nullptr;
    engine::ui::Text* bestScoreText = nullptr;
    std::vector<engine::GameObject*> Characters;          // the models in the selection popup
    std::vector<engine::GameObject*> mainMenuCharacters;  // the models on the menu background
    engine::GameObject* SoundOn = nullptr;
    engine::GameObject* SoundOff = nullptr;
    engine::GameObject* notEnoughCoinImage = nullptr;
    engine::GameObject* missionBtn = nullptr;  // carries a ScaleTransition
    engine::GameObject* missionCompleteSplash = nullptr;
    engine::GameObject* dailyChallengeBtn = nullptr;  // carries a ScaleTransition
    static bool isPopupOpen;
    engine::GameObject* GDRPSettingPopup = nullptr;
    engine::GameObject* GDPRPopup = nullptr;
    engine::GameObject* AccetptButton = nullptr;
    engine::GameObject* AfterAccetpt = nullptr;
    engine::GameObject* OkButton = nullptr;
    engine::GameObject* AfterOk = nullptr;
    engine::GameObject* gdrppopUp = nullptr;  // declared for the scene; unused
    CharacterSelectionScript* playerData = nullptr;  // process-wide; outlives the menu
    // The object of the daily-challenge manager, with the children "BlackLayer" and
    // "DailyChallenges"; set by the daily popup's builder.
    engine::GameObject* dailyChallengeManager = nullptr;

    ~MainMenu() override;

    // The menu of the loaded scene; found in the world when none is registered.
    static MainMenu* Instance();
    static void resetStatics();

    void awake() override;
    void start() override;
    void update() override;
    // The handlers without arguments, by name, for 3D buttons (MyButtonScript).
    std::function<void()> operation(std::string_view name) override;

    void Test();
    void OnPlayButtonClicked();
    void OnTopRunButtonClicked();
    void OnDailyBonusButtonClicked();
    void OnMissionButtonClicked();
    void OnSettingsButtonClicked();
    void OnCharacterSelectButtonClicked();
    void OnShopButtonClicked();
    void OnMissionCrossButtonClicked();
    void OnSettingsCrossClicked();
    void OnStoreCrossClicked();
    void OnDailyChallengesCrossClicked();
    void OnQuitNoButtonClicked();
    void OnQuitYesButtonClicked();
    void OnSoundButtonClicked();
    void OnRewardedVideoButtonClick();
    void RewardAfterVideoMainMenu();
    void Reset();
    void OnGDRPClicked();
    void OnGDRPSettingsYesClicked();
    void OnGDRPSettingsNoClicked();
    void OnButtonRateUsClicked() {}
    void OnMoreFunClicked() {}
    void Destroy();

    // Character selection.
    void OnNextCharacterCalled();
    void OnPreviousCharacterCalled();
    void OnCharacterSelectedCallback();
    void OnCharacterCrossClicked();
    void HidePopUp();

    // The character the selection popup shows (0 to 3); starts at 0 with each menu.
    int shownCharacter() const { return selectedCharacter; }
    // Shows the balance in currentCoinsText.
    void showCoins();
    // Opens a popup with the grow-in (scale 0 to 1 over 1 s, overshooting) when no menu
    // popup is open; false when it did not open. `what` names it in the log when missing.
    bool openPopup(engine::GameObject* popup, const char* what = "a popup");
    // Opens the quit popup from a button, with the click sound.
    void OnQuitButtonClicked();
    // Logs once per name that a handler found something missing from this menu.
    void missing(const char* what);

private:
    // The back key's press on the popup on top: false when no popup is up.
    bool closeTopPopup();
    void closePopup(engine::GameObject* popup);
    void pulseMissionButton();
    void showSoundState(bool on);
    void showMenuCharacter(int character);
    void showCharacterPage();
    bool owned(int character) const;
    void setBuyControl(int character, bool shown);

    engine::GameObject* DailyChallenges = nullptr;
    int selectedCharacter = 0;
    std::set<std::string> reported_;
    static MainMenu* instance;
};
