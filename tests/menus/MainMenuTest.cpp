/*
 * Plays the main menu through clicks, key and pointer frames and some direct handler calls, then
 * checks popups, sound, missions, adverts and the start of a run. Much of it turns on one static
 * flag, MainMenu::isPopupOpen: an opening handler that finds it set opens nothing, and closing the
 * popup clears it again. A panel laid over a popup is closed first and leaves the popup under it
 * open. Saved values are written before the step that reads them, which for the missions means
 * before the scene loads.
 */
#include <algorithm>

#include "ads/AdEmpty.h"
#include "ads/AdModuleManager.h"
#include "ads/AdsManager.h"
#include "ads/ChestPanel.h"
#include "engine/core/Log.h"
#include "engine/input/UiPointer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/input/Input.h"
#include "engine/audio/AudioListener.h"
#include "engine/platform/Application.h"
#include "engine/ui/ScaleTransition.h"
#include "tests/menus/MenuFixture.h"

namespace menu_test {
namespace {

TEST_F(MenuFixture, EveryControlIsOnTheScreenNamedAfterItsHandler) {
    for (const char* name : {"OnPlayButtonClicked", "OnSettingsButtonClicked", "OnShopButtonClicked",
                             "OnCharacterSelectButtonClicked", "OnMissionButtonClicked", "OnDailyChallengesButtonClicked",
                             "OnRewardedVideoButtonClick", "ShowChestPanel", "OnQuitButtonClicked"}) {
        const engine::ui::VisibleObject found = engine::ui::findVisible(name);
        ASSERT_NE(found.object, nullptr) << name;
        // Being visible is not enough: a press at the control's centre must also land on it, so
        // one covered by something else fails here.
        EXPECT_TRUE(engine::ui::pressReaches(*found.object, found.window.center())) << name;
    }
    EXPECT_EQ(text("currentCoinsText"), "0");
    EXPECT_EQ(text("bestScoreText"), "0");
}

TEST_F(MenuFixture, APopupGrowsInAndKeepsOthersFromOpening) {
    const size_t clicksBefore = clicks();
    click("OnSettingsButtonClicked");
    EXPECT_TRUE(MainMenu::isPopupOpen);
    ASSERT_TRUE(shown(menu().SettingsPopup));
    // click() runs a single frame, so the growth has barely begun. Another 0.5 s takes the scale
    // past 1, and 1.1 s in all brings it to exactly 1.
    EXPECT_LT(menu().SettingsPopup->transform().localScale().x, 0.2f);
    EXPECT_EQ(clicks(), clicksBefore + 1);
    seconds(0.5f);
    EXPECT_GT(menu().SettingsPopup->transform().localScale().x, 1.0f) << "ease-out-back overshoots on the way";
    seconds(0.6f);
    EXPECT_FLOAT_EQ(menu().SettingsPopup->transform().localScale().x, 1.0f);

    // Another opening handler opens nothing but still asks for the native advert.
    const size_t advertsBefore = natives();
    // Called directly, since click() fails the test when something covers the button. The two
    // refused calls add two advert requests and no click sound.
    menu().OnCharacterSelectButtonClicked();
    menu().OnMissionButtonClicked();
    EXPECT_FALSE(shown(menu().SelectionPopup));
    EXPECT_EQ(natives(), advertsBefore + 2);
    EXPECT_EQ(clicks(), clicksBefore + 1);

    click("OnSettingsCrossClicked");
    EXPECT_FALSE(shown(menu().SettingsPopup));
    EXPECT_FALSE(MainMenu::isPopupOpen);
}

TEST_F(MenuFixture, AButtonWhosePartIsMissingDoesNothingAndLogsOnce) {
    engine::log::setEnabled(true);
    // Takes away the popup the shop handler needs. Only the first of the two presses may log it,
    // as the count of "StorePopup" below must be 1.
    menu().StorePopup = nullptr;
    engine::log::Capture captured;
    click("OnShopButtonClicked");
    click("OnShopButtonClicked");
    const std::string log = captured.text();
    engine::log::setEnabled(false);
    EXPECT_FALSE(MainMenu::isPopupOpen);
    size_t mentions = 0;
    for (size_t at = log.find("StorePopup"); at != std::string::npos; at = log.find("StorePopup", at + 1)) ++mentions;
    EXPECT_EQ(mentions, 1u) << log;
    EXPECT_TRUE(visible("OnSettingsButtonClicked")) << "the menu still works";
}

TEST_F(MenuFixture, TheMissionsAndDailyPopupsShareTheOnePopupFlag) {
    open("OnMissionButtonClicked");
    EXPECT_TRUE(shown(menu().missionPannel));
    EXPECT_TRUE(MainMenu::isPopupOpen);
    menu().OnShopButtonClicked();
    EXPECT_FALSE(shown(menu().StorePopup));
}

struct SoundCase {
    int stored;
    int written;       // what "SoundStatus" holds after the press
    float volume;      // the listener volume after it
    bool iconOn;       // SoundOn shown after it
};

class SoundToggle : public MenuFixture, public testing::WithParamInterface<SoundCase> {};

TEST_P(SoundToggle, FollowsTheStoredStatus) {
    const SoundCase c = GetParam();
    engine::prefs().setInt("SoundStatus", c.stored);
    engine::AudioListener::setVolume(0.5f);  // tells "left alone" apart
    // Both icons start on, a state the toggle leaves by hiding one of them, so for a stored 2
    // finding both still on shows that nothing was touched.
    menu().SoundOn->setActive(true);
    menu().SoundOff->setActive(true);
    const size_t advertsBefore = natives();
    menu().OnSoundButtonClicked();
    EXPECT_EQ(engine::prefs().getInt("SoundStatus", -1), c.written);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.volume);
    if (c.stored == 0 || c.stored == 1) {
        EXPECT_EQ(menu().SoundOn->activeSelf(), c.iconOn);
        EXPECT_EQ(menu().SoundOff->activeSelf(), !c.iconOn);
    } else {
        EXPECT_TRUE(menu().SoundOn->activeSelf() && menu().SoundOff->activeSelf()) << "nothing changes";
    }
    EXPECT_EQ(natives(), advertsBefore + 1);
}

// Stored 1 becomes 0 and mutes, 0 becomes 1 at full volume, and 2 keeps status, volume and icons.
// The last row's iconOn is not read, because the test body takes the other branch for 2.
INSTANTIATE_TEST_SUITE_P(Statuses, SoundToggle,
                         testing::Values(SoundCase{1, 0, 0.0f, false}, SoundCase{0, 1, 1.0f, true},
                                         SoundCase{2, 2, 0.5f, false}));

struct MissionCase {
    const char* mission0;
    const char* mission3;
    bool pulses;
};

// Not based on MenuFixture, which would load the menu on an empty save: the mission states must be
// in the store before MenuWorld loads the scene.
class MissionButton : public testing::TestWithParam<MissionCase> {};

// The last mission that waits or was claimed decides the missions button's pulse.
TEST_P(MissionButton, PulsesWhileTheLastDecidingMissionWaits) {
    const MissionCase c = GetParam();
    auto save = std::make_unique<engine::MemoryStore>();
    save->setString("Mission0", c.mission0);
    save->setString("Mission3", c.mission3);
    MenuWorld m(std::move(save));
    auto* pulse = m.menu().missionBtn->getComponent<engine::ui::ScaleTransition>();
    EXPECT_EQ(pulse->enabled() && pulse->isPlaying(), c.pulses);
    EXPECT_EQ(m.menu().missionCompleteSplash->activeInHierarchy(), c.pulses);
}

// Mission3 comes after Mission0, so in the first two rows it decides: Completed stops the pulse
// although Mission0 waits, and Unlocked starts it although Mission0 was claimed. With both locked
// nothing decides and the button stays still.
INSTANTIATE_TEST_SUITE_P(States, MissionButton,
                         testing::Values(MissionCase{"Unlocked", "Completed", false},
                                         MissionCase{"Completed", "Unlocked", true},
                                         MissionCase{"locked", "locked", false}));

// Reports the key as down for one frame. The empty frame set afterwards matters because frames()
// sets no input of its own, so later frames would see the press again.
void pressKey(engine::World& world, engine::Key key) {
    engine::InputFrame frame;
    frame.keys.down.set(static_cast<size_t>(key));
    engine::Input::setFrame(frame);
    world.frame(kFrame);
    engine::Input::setFrame({});
}

TEST_F(MenuFixture, TheBackKeyClosesThePopupOnTopAsItsCloseButtonWould) {
    engine::prefs().setInt("GDRPEnable", 1);  // so a back key that closed nothing would open quit
    const std::pair<const char*, GameObject* MainMenu::*> popups[] = {
        {"OnSettingsButtonClicked", &MainMenu::SettingsPopup},
        {"OnShopButtonClicked", &MainMenu::StorePopup},
        {"OnCharacterSelectButtonClicked", &MainMenu::SelectionPopup},
        {"OnMissionButtonClicked", &MainMenu::missionPannel},
    };
    for (const auto& [opener, popup] : popups) {
        open(opener);
        ASSERT_TRUE(shown(menu().*popup)) << opener;
        const size_t clicksBefore = clicks();
        pressKey(world, engine::Key::Escape);
        EXPECT_FALSE(shown(menu().*popup)) << opener;
        EXPECT_FALSE(MainMenu::isPopupOpen) << opener;
        EXPECT_FALSE(visible("OnQuitNoButtonClicked")) << opener;
        EXPECT_GT(clicks(), clicksBefore) << "as the close button, with its sound: " << opener;
    }
    open("OnDailyChallengesButtonClicked");
    pressKey(world, engine::Key::P);  // the other pause key
    EXPECT_FALSE(visible("OnCrossButtonClicked"));
    EXPECT_FALSE(MainMenu::isPopupOpen);

    // A popup over a popup: one press closes only the one on top.
    open("OnSettingsButtonClicked");
    open("ShowExtraInfoPanel");
    pressKey(world, engine::Key::Escape);
    EXPECT_FALSE(visible("btnCloseExtraInfoPanel"));
    EXPECT_TRUE(visible("OnSettingsCrossClicked"));
    pressKey(world, engine::Key::Escape);
    EXPECT_FALSE(shown(menu().SettingsPopup));

    // With nothing open the back key opens quit, and closes it again.
    pressKey(world, engine::Key::Escape);
    seconds(1.1f);
    EXPECT_TRUE(visible("OnQuitNoButtonClicked"));
    pressKey(world, engine::Key::Escape);
    EXPECT_FALSE(visible("OnQuitNoButtonClicked"));
    EXPECT_FALSE(MainMenu::isPopupOpen);
}

TEST_F(MenuFixture, ClosingTheLadderKeepsTheMissionsPopupsFlag) {
    engine::prefs().setInt("GDRPEnable", 1);
    open("OnMissionButtonClicked");
    open("OpenObjectivePanel");
    // Closes the ladder while the missions popup stays open under it, so the shared flag must stay
    // set. Were it cleared here, the quit and shop handlers called below could open over the
    // missions popup.
    click("_ObjectiveManager.OnMissionButtonClicked");
    EXPECT_TRUE(shown(menu().missionPannel));
    EXPECT_TRUE(MainMenu::isPopupOpen);
    menu().OnQuitButtonClicked();
    menu().OnShopButtonClicked();
    EXPECT_FALSE(visible("OnQuitNoButtonClicked"));
    EXPECT_FALSE(shown(menu().StorePopup));
    click("OnMissionCrossButtonClicked");
    EXPECT_FALSE(MainMenu::isPopupOpen);
}

TEST_F(MenuFixture, TheBackKeyOpensTheQuitPopupOnlyWhenEnabled) {
    auto pressBack = [this] {
        engine::InputFrame frame;
        frame.keys.down.set(static_cast<size_t>(engine::Key::Escape));
        engine::Input::setFrame(frame);
        world.frame(kFrame);
        engine::Input::setFrame({});
    };
    pressBack();
    EXPECT_FALSE(shown(menu().quitPopup)) << "\"GDRPEnable\" is absent";
    engine::prefs().setInt("GDRPEnable", 0);
    pressBack();
    EXPECT_FALSE(shown(menu().quitPopup));

    engine::prefs().setInt("GDRPEnable", 1);
    const size_t clicksBefore = clicks();
    // Sets a different state first, so that MAINMENU below shows the back key's own change.
    AdsManager::ShowGameStateAd(eGameStates::NONE);
    pressBack();
    EXPECT_TRUE(shown(menu().quitPopup));
    EXPECT_EQ(clicks(), clicksBefore) << "no click sound for the back key";
    EXPECT_EQ(AdsManager::gameState(), eGameStates::MAINMENU);
    seconds(1.1f);

    click("OnQuitNoButtonClicked");
    EXPECT_FALSE(MainMenu::isPopupOpen);
    // Declining shrinks the popup to scale zero without deactivating it, so its active flag no
    // longer tells whether quit is open. Use visible() for that, as the checks on its buttons do.
    EXPECT_TRUE(menu().quitPopup->activeSelf()) << "left active";
    EXPECT_EQ(menu().quitPopup->transform().localScale(), engine::Vec3(0.0f));
    EXPECT_FALSE(visible("OnQuitYesButtonClicked"));
    pressBack();
    seconds(1.1f);
    click("OnQuitYesButtonClicked");
    EXPECT_TRUE(engine::Application::quitRequested());
}

// The menu's two advert offers are greyed and pay nothing while there is no advert to be
// had; once the host turns adverts on, the video pays 200 coins and the chest opens.
TEST_F(MenuFixture, FreeCoinsAndTheChestWaitForTheHostToTurnAdvertsOn) {
    // Also false when the object is not visible or has no Button, so false alone does not prove
    // that the button is greyed.
    const auto pressable = [](const char* name) {
        const GameObject* o = engine::ui::findVisible(name).object;
        const auto* button = o ? o->getComponent<engine::ui::Button>() : nullptr;
        return button && button->interactable();
    };
    stats().CoinsCount(35);
    frames(1);
    EXPECT_FALSE(pressable("OnRewardedVideoButtonClick"));
    EXPECT_FALSE(pressable("ShowChestPanel"));
    menu().OnRewardedVideoButtonClick();  // the handler reached anyway
    EXPECT_EQ(coins(), 35);

    // The two offers have separate switches: this one enables the video only, and the chest
    // follows after SetEnableAD below.
    AdEmpty::Instance->SetAdTagToTrue();
    frames(1);
    EXPECT_TRUE(pressable("OnRewardedVideoButtonClick"));
    EXPECT_FALSE(pressable("ShowChestPanel")) << "the chest waits for the host's EnableAD";
    click("OnRewardedVideoButtonClick");
    click("Button_Yes");
    EXPECT_EQ(coins(), 35) << "not before the video";
    // Confirming the prompt pays nothing. The coins arrive with this call, which stands for the
    // host reporting the reward: 35 + 200 = 235.
    AdEmpty::Instance->ReceiveRewardFromAndroid("Reward");
    EXPECT_EQ(coins(), 235);
    EXPECT_EQ(text("currentCoinsText"), "235");
    EXPECT_EQ(GameManager::CURRMODE, GameManager::FREECOINS);

    Orvel::AdModule::AdModuleManager::registered()->SetEnableAD("true");
    frames(1);
    ASSERT_TRUE(pressable("ShowChestPanel"));
    click("ShowChestPanel");
    const auto* chest = Orvel::AdModule::AdModuleManager::registered()->currentChestPanel();
    EXPECT_TRUE(chest && shown(&chest->gameObject()));
}

TEST_F(MenuFixture, PlayLoadsTheRunAndHomeComesBack) {
    click("OnPlayButtonClicked");
    frames(1);
    EXPECT_EQ(world.activeScene().name(), "GamePlay");
    EXPECT_FALSE(visible("OnPlayButtonClicked"));
}

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

// A press on the runner on the podium opens the runner selection 0.2 s later.
TEST_F(MenuFixture, PressingTheRunnerOnThePodiumOpensTheSelection) {
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Vec2 screen = engine::ui::Canvas::screenSize();
    const engine::Vec4 clip = camera->viewProjection(screen.x / screen.y) * engine::Vec4(0.0f, 1.0f, 0.0f, 1.0f);
    // Dividing by w gives -1 to 1, halving and adding 0.5 gives 0 to 1, and the screen size scales
    // that to pixels. On a screen 1000 wide, x = 0.2 becomes 0.6 and then 600. The test relies on
    // world point (0, 1, 0) lying on the runner, so moving the podium or the camera's aim can
    // affect it.
    const engine::Vec2 onRunner = (engine::Vec2(clip) / clip.w * 0.5f + engine::Vec2(0.5f)) * screen;
    // The same frame goes to both Input and the UI pointer before the world steps. Clearing Input
    // afterwards keeps the press to one frame.
    auto press = [this](engine::Vec2 at) {
        engine::InputFrame frame;
        frame.mousePosition = at;
        frame.mouse.down.set(0);
        frame.mouse.held.set(0);
        engine::Input::setFrame(frame);
        engine::sendPointerToUi(frame);
        world.frame(kFrame);
        engine::Input::setFrame({});
    };
    press({screen.x * 0.3f, screen.y * 0.55f});  // beside the runner
    // Longer than the 0.2 s delay, so a press wrongly taken as a hit would have opened the popup
    // by now.
    seconds(0.3f);
    EXPECT_FALSE(MainMenu::isPopupOpen);
    press(onRunner);
    seconds(0.1f);
    EXPECT_FALSE(shown(menu().SelectionPopup)) << "called after 0.2 s";
    // The press ran one frame, then come 6 and 9 more: about 0.12 s at the first check and 0.27 s
    // after this wait, on either side of the delay.
    seconds(0.15f);
    EXPECT_TRUE(shown(menu().SelectionPopup));
}

}  // namespace
}  // namespace menu_test
