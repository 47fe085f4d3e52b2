/*
 * Checks that the settings popup takes effect and is saved at once, with no step to confirm.
 * Slider values and the calibrate button are followed to the running sound and tilt settings and
 * to the saved preferences. The tilt arithmetic is tested apart from the menu. The last test plays
 * two launches one after the other on the same SQLite file, to show that what the first one wrote
 * is what the second one starts with.
 */
#include "content/PowerUpgradeAssets.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/TouchScreen.h"
#include "engine/input/Input.h"
#include "engine/input/TiltSettings.h"
#include "engine/storage/SqliteStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Scrollbar.h"
#include "game/SoundManager.h"
#include "menus/CharacterSelectionScript.h"
#include "menus/SettingsPanel.h"
#include "progression/PowerUpgradeManager.h"
#include "runner/PowerUpgrades.h"
#include "tests/menus/MenuFixture.h"
#include "tests/storage/TempDir.h"

namespace menu_test {
namespace {

TEST(TiltSettings, LevelDeadZoneAndSensitivityShapeTheSidewaysReading) {
    engine::TiltSettings t;
    EXPECT_EQ(t.apply({0.3f, 0.1f, -0.9f}), engine::Vec3(0.3f, 0.1f, -0.9f)) << "the defaults change nothing";
    t.levelX = 0.2f;
    t.setDeadZone(0.05f);
    t.setSensitivity(2.0f);
    EXPECT_FLOAT_EQ(t.apply({0.2f, 0, -1}).x, 0.0f) << "level reads level";
    // 0.24 - 0.2 = 0.04, less than the dead zone of 0.05. Sensitivity comes later; applied first,
    // it would make this 0.08 and let it through.
    EXPECT_FLOAT_EQ(t.apply({0.24f, 0, -1}).x, 0.0f) << "inside the dead zone";
    // The dead zone is taken off, not just used as a threshold, so the reading grows from zero at
    // its edge: 0.35 - 0.2 = 0.15, less 0.05 is 0.10, times 2 is 0.2. The line below is the same
    // on the other side.
    EXPECT_NEAR(t.apply({0.35f, 0, -1}).x, 0.2f, 1e-6f);
    EXPECT_NEAR(t.apply({0.05f, 0, -1}).x, -0.2f, 1e-6f);
    // The setters hold values to their range: 9 comes down to the maximum and -1 up to 0.
    t.setSensitivity(9.0f);
    t.setDeadZone(-1.0f);
    EXPECT_EQ(t.sensitivity, engine::TiltSettings::kMaxSensitivity);
    EXPECT_EQ(t.deadZone, 0.0f);
}

class SettingsTest : public MenuFixture {
protected:
    // The popup has to be open first, because the tests look up visible controls and press them.
    SettingsTest() { open("OnSettingsButtonClicked"); }
    SettingsPanel& panel() { return *menu().SettingsPopup->getComponent<SettingsPanel>(); }
};

// The sliders' knobs are round at every window shape, wide ones included.
TEST_F(SettingsTest, SliderKnobsAreRound) {
    for (const engine::Vec2 window : {engine::Vec2(540, 960), engine::Vec2(1000, 560), engine::Vec2(360, 640)}) {
        engine::ui::Canvas::setScreenSize(window);
        // Lets the layout follow the new window size before the knobs are measured.
        frames(2);
        for (const char* slider : {"OnMusicVolumeChanged", "OnEffectsVolumeChanged", "OnTiltSensitivityChanged",
                                   "OnTiltDeadZoneChanged"}) {
            GameObject* track = engine::ui::findVisible(slider).object;
            ASSERT_NE(track, nullptr) << slider;
            GameObject& handle = track->transform().find("Handle")->gameObject();
            engine::ui::DrawList list;
            handle.getComponent<engine::ui::Image>()->populate(list, engine::ui::placementOf(handle));
            // Start outside any real position, so the first vertex sets both corners; the box then
            // grows to hold the drawn knob, whose width and height must agree.
            engine::Vec2 lo(1e9f), hi(-1e9f);
            for (const engine::ui::UiVertex& v : list.vertices()) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
            EXPECT_NEAR(hi.x - lo.x, hi.y - lo.y, 0.01f) << slider << " at " << window.x << "x" << window.y;
        }
    }
    // The screen size is shared by all canvases, so it is put back for the tests that follow.
    engine::ui::Canvas::setScreenSize({540, 960});
}

TEST_F(SettingsTest, SlidersApplyAndSaveAtOnce) {
    EXPECT_EQ(text("Value"), "100%") << "the first value label is the music's";
    panel().musicSlider->setValue(0.25f);
    panel().effectsSlider->setValue(0.5f);
    // These two sliders don't hold the setting itself: full sensitivity stands for a factor of 2,
    // and a dead zone slider at half for 0.1.
    panel().sensitivitySlider->setValue(1.0f);
    panel().deadZoneSlider->setValue(0.5f);
    EXPECT_FLOAT_EQ(SoundManager::instance()->musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(SoundManager::instance()->bgmLoop->volume(), 0.25f);
    EXPECT_FLOAT_EQ(SoundManager::instance()->effectsVolume(), 0.5f);
    EXPECT_FLOAT_EQ(engine::TiltSettings::current().sensitivity, 2.0f);
    EXPECT_FLOAT_EQ(engine::TiltSettings::current().deadZone, 0.1f);
    // The fallback of -1 is none of the expected values, so a key that was never written fails
    // here.
    EXPECT_FLOAT_EQ(engine::prefs().getFloat("MusicVolume", -1), 0.25f);
    EXPECT_FLOAT_EQ(engine::prefs().getFloat("EffectsVolume", -1), 0.5f);
    EXPECT_FLOAT_EQ(engine::prefs().getFloat("TiltSensitivity", -1), 2.0f);
    EXPECT_FLOAT_EQ(engine::prefs().getFloat("TiltDeadZone", -1), 0.1f);
}

TEST_F(SettingsTest, CalibrateTakesTheCurrentAttitudeAsLevel) {
    engine::InputFrame held;
    held.acceleration = {0.3f, 0.0f, -0.95f};  // the player holds the phone leaned a little
    engine::Input::setFrame(held);
    click("OnCalibrateTiltClicked");
    // The same attitude again, now read through the new level: 0.3 - 0.3 = 0.
    engine::Input::setFrame(held);
    EXPECT_FLOAT_EQ(engine::Input::acceleration().x, 0.0f);
    EXPECT_FLOAT_EQ(engine::prefs().getFloat("TiltLevel", -1), 0.3f);
    EXPECT_TRUE(visible("OnCalibrateTiltClicked"));
}

TEST_F(SettingsTest, TheKeyBindingsAreShown) {
    GameObject* list = engine::ui::findVisible("KeyBindings").object;
    ASSERT_NE(list, nullptr);
    const std::string keys = list->transform().find("List")->gameObject().getComponent<engine::ui::Text>()->shown();
    EXPECT_NE(keys.find("jump:  Up / W"), std::string::npos) << keys;
    EXPECT_NE(keys.find("Escape"), std::string::npos) << keys;

    // On a touch screen the same box tells the gestures.
    engine::setTouchScreen(true);
    // The box changes its text in a frame after the switch, not in the switch itself.
    frames(1);
    const auto text = [&](const char* child) {
        return list->transform().find(child)->gameObject().getComponent<engine::ui::Text>()->shown();
    };
    EXPECT_NE(text("List").find("jump:  swipe up"), std::string::npos) << text("List");
    EXPECT_EQ(text("Title"), "TOUCH");
    // The switch is global, so it is set back to keep touch texts out of later tests.
    engine::setTouchScreen(false);
}

// Progress and settings written in one launch are there in the next, on the real save file.
TEST(SavedMenuProgress, SurvivesARestart) {
    engine::testing_support::TempDir dir;
    // Each call opens the same file again. The inner block ends the first menu world before the
    // second one opens its store.
    const auto save = [&] { return std::make_unique<engine::SqliteStore>(dir.path() / "prefs.db"); };
    {
        MenuWorld first(save());
        // Exactly enough for the runner at 500 and the first magnet upgrade at 250, so the balance
        // must end at 0.
        first.stats().CoinsCount(500 + 250);
        MainMenu& menu = first.menu();
        menu.OnCharacterSelectButtonClicked();
        menu.OnNextCharacterCalled();
        menu.OnCharacterSelectedCallback();  // buys runner 1 for 500
        PowerUpgradeManager::Instance()->OnPowerUpUpgradeButtonClick(0);
        menu.OnSoundButtonClicked();  // on at first launch: now off
        first.frames(1);
        menu.SettingsPopup->setActive(true);
        first.frames(1);
        menu.SettingsPopup->getComponent<SettingsPanel>()->musicSlider->setValue(0.4f);
        EXPECT_EQ(first.coins(), 0);
    }
    // The volume is global and still 0 from the first launch. Turned up here, it can only be 0
    // again below if the second launch read that from the save.
    engine::AudioListener::setVolume(1.0f);
    MenuWorld second(save());
    EXPECT_EQ(GameManager::instance()->selectedCharacter, 1);
    EXPECT_TRUE(second.menu().playerData->owns(1));
    EXPECT_FALSE(second.menu().playerData->owns(2));
    EXPECT_TRUE(second.shown(second.menu().mainMenuCharacters[1]));
    // One upgrade has doubled the magnet's price from 250 to 500; the shield, not bought, still
    // costs 250.
    EXPECT_EQ(content::magnetUpgrade().priceToUpgradePower, 500);
    EXPECT_FLOAT_EQ(content::magnetUpgrade().powerTime, 13.0f);
    EXPECT_FLOAT_EQ(content::magnetUpgrade().currentPowerSliderValue, 0.2f);
    EXPECT_EQ(content::shieldUpgrade().priceToUpgradePower, 250);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f) << "the sound stays off";
    EXPECT_TRUE(second.menu().SoundOff->activeSelf());
    EXPECT_FLOAT_EQ(SoundManager::instance()->musicVolume(), 0.4f);
}

}  // namespace
}  // namespace menu_test
