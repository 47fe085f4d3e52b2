/*
 * Drives the tap-to-open chest panel through a launched menu: taps raise a target, the drawn bar
 * catches up with it over frames, and a full bar opens the chest and pays the reward. SetUp
 * launches the game and collects the two panels, so no test may ask for a panel before it has run.
 * Most tests use the menu's own module; those about a setting build another one over the same two
 * panels. LiveChestTest adds the host's advert flag, which lets a partly filled bar ask for a
 * video. Frames must be run between tapping and checking whatever follows the drawn bar.
 */
#include "tests/ads/AdsFixture.h"

#include "engine/ui/Strings.h"

#include "ads/ChestAnimation.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"

namespace ads_test {
namespace {

using Orvel::AdModule::ChestAnimation;

// The menu is launched in SetUp and not in the constructor, so that a derived class can set
// enableAd in its own constructor first.
class ChestTest : public AdsFixture {
protected:
    // A menu of its own with a module set up as the test says.
    AdModuleManager& module(AdModuleManager::Settings settings) {
        engine::GameObject& o = world.activeScene().createObject("AdModuleManager");
        // The statics are cleared before the component is added. The new module then takes over
        // the panels collected in SetUp, and one frame lets it start before the test uses it.
        AdModuleManager::resetStatics();  // the menu's own module steps aside
        AdModuleManager& m = o.addComponent<AdModuleManager>(settings);
        m.setPanels(portrait(), landscape());
        frames(1);
        return m;
    }
    ChestPanel* portrait() { return panelNamed("chestPanel_V"); }
    ChestPanel* landscape() { return panelNamed("chestPanel_H"); }
    ChestPanel* panelNamed(const char* name) {
        for (ChestPanel* p : panels)
            if (p->gameObject().name() == name) return p;
        return nullptr;
    }
    // Opens a panel the way the menu does, with a reward that counts.
    ChestPanel& showPanel() {
        // The reward is registered before the panel is shown. Each call adds one to paid when the
        // chest pays, so a test can tell a single payment from a repeated one.
        chest().AddChestPanelReward([this] { ++paid; }, "chest.reward_coins");
        chest().ShowChestPanel();
        frames(1);
        ChestPanel* panel = chest().currentChestPanel();
        EXPECT_TRUE(panel && shown(&panel->gameObject()));
        return *panel;
    }
    // This is the bar as drawn. It trails target(), which a tap changes at once, so the two differ
    // until enough frames have run.
    static float fill(ChestPanel& p) { return p.progressBar->fillAmount; }
    void tap(ChestPanel& p, int times) {
        for (int i = 0; i < times; ++i) p.OpenChest();
    }
    // Counts over the whole test and not per showing, so a second showing that asks again gives 2.
    // The text must match the recorded call exactly.
    size_t videoRequests() const {
        return static_cast<size_t>(std::count(calls().begin(), calls().end(), "ADShowReward 宝箱激励"));
    }

    void SetUp() override {
        launch(std::nullopt, enableAd);
        engine::GameObject& root = chest().gameObject();
        for (const char* name : {"chestPanel_V", "chestPanel_H"})
            panels.push_back(ads::descendant(root, name)->getComponent<ChestPanel>());
        // Without a launch value the flag is set by hand, otherwise ShowChestPanel would refuse
        // and leave no current panel. With a launch value it is left alone, so that a test can see
        // what the launch made of it.
        if (!enableAd) chest().EnableAD = true;  // the menu's chest waits for the host's word
    }

    // Empty means that the launch gets no word from the host about adverts.
    std::optional<bool> enableAd;
    // Filled in SetUp, portrait first. The pointers belong to the scene and hold only while the
    // menu is loaded.
    std::vector<ChestPanel*> panels;
    int paid = 0;
};

TEST_F(ChestTest, FortyTapsFillTheBarAndOpenTheChestOnce) {
    ChestPanel& panel = showPanel();
    // A tap is worth 1/40, or 0.025: 39 taps give 0.975, still under the 0.99 checked here, and
    // the fortieth gives 1. Taps beyond that leave the target at 1.
    tap(panel, 39);
    EXPECT_LT(panel.target(), 0.99f);
    tap(panel, 1);
    EXPECT_NEAR(panel.target(), 1.0f, 1e-5f);
    tap(panel, 5);
    EXPECT_NEAR(panel.target(), 1.0f, 1e-5f);
    // The target is full already, but the chest opens only once the drawn bar has caught up. The
    // loop stops at the opening frame or gives up after 120.
    for (int i = 0; i < 120 && !panel.isOpen(); ++i) frames(1);
    EXPECT_GE(fill(panel), 0.99f);
    EXPECT_TRUE(panel.isOpen());
    EXPECT_TRUE(panel.chestAnim->isOpen());
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(shown(panel.TipRewardPanel));
    // The reward text comes a little after the opening: hidden on the opening frame, up within
    // 0.55 s.
    seconds(0.55f);
    ASSERT_TRUE(shown(panel.TipRewardPanel));
    const engine::ui::Text* tip = ads::descendant(*panel.TipRewardPanel, "RewardText")->getComponent<engine::ui::Text>();
    EXPECT_EQ(tip->shown(), "Congratulations, you got coins");
    // The text already on screen changes with the language, without the panel being shown again.
    engine::ui::setLanguage(engine::ui::Language::Chinese);
    EXPECT_EQ(tip->shown(), "恭喜你获得金币");
    // Two more seconds with a full bar must not pay a second time.
    seconds(2.0f);
    EXPECT_EQ(paid, 1);
    click(panel.TipRewardPanel, "okButton");
    EXPECT_FALSE(shown(&panel.gameObject()));
}

TEST_F(ChestTest, TheBarDrainsOnlyAfterAPauseInTapping) {
    ChestPanel& panel = showPanel();
    tap(panel, 8);  // 0.2
    seconds(0.25f);
    EXPECT_FLOAT_EQ(panel.target(), 0.2f);
    // Together with the 0.25 s before, 1.3 s have passed since the last tap. Less the 0.3 s pause,
    // one second of drain takes 0.01 off, from 0.2 to 0.19.
    seconds(1.05f);  // 0.3 s pause, then a second of drain
    EXPECT_NEAR(panel.target(), 0.19f, 0.001f);
    tap(panel, 1);
    seconds(0.25f);
    EXPECT_NEAR(panel.target(), 0.215f, 0.001f);  // each tap restarts the pause
    // At 0.01 a second, 0.215 would be gone in about 22 s, so this wait also tests that the target
    // stops at zero and does not go negative.
    seconds(30.0f);
    EXPECT_GE(panel.target(), 0.0f);
    EXPECT_LT(panel.target(), 0.2f);
}

TEST_F(ChestTest, TheChestQuickensAsTheBarFills) {
    ChestPanel& panel = showPanel();
    // The taps add up over the rounds: 5, 11, 21 and 33 in all, or 0.125, 0.275, 0.525 and 0.825
    // before the drain. Each second of waiting costs about 0.007, so the third round ends near
    // 0.504, only just past the half. Keep that margin in mind when changing counts or waits.
    const std::pair<int, float> steps[] = {{5, 1.0f}, {6, 1.5f}, {10, 2.0f}, {12, 2.5f}};
    for (auto [taps, speed] : steps) {
        tap(panel, taps);
        seconds(1.0f);
        EXPECT_FLOAT_EQ(panel.chestAnim->speed, speed) << fill(panel);
    }
}

TEST_F(ChestTest, WithoutLiveAdvertsNoVideoButTappingStillOpensIt) {
    ChestPanel& panel = showPanel();
    tap(panel, 40);
    seconds(1.0f);
    // EnableAD is true here, yet no video is asked for, because the host never sent
    // SetAdTagToTrue.
    EXPECT_EQ(videoRequests(), 0u);
    EXPECT_TRUE(panel.isOpen());
}

class LiveChestTest : public ChestTest {
protected:
    // Must be set here: the base SetUp passes the value to the launch.
    LiveChestTest() { enableAd = true; }
    void SetUp() override {
        ChestTest::SetUp();
        hostSends("AdEmpty", "SetAdTagToTrue");
    }
};

TEST_F(LiveChestTest, AQuarterFullAsksForOneVideoWhoseEndFillsTheBar) {
    ChestPanel& panel = showPanel();
    tap(panel, 11);  // 0.275
    seconds(1.0f);
    EXPECT_EQ(videoRequests(), 1u);
    EXPECT_TRUE(panel.videoRequested());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // the chest's video does not stop the game
    tap(panel, 3);
    seconds(1.0f);
    EXPECT_EQ(videoRequests(), 1u);  // once per showing
    // The answer moves the target to full at once; the second that follows is for the drawn bar to
    // catch up and the chest to open.
    answer("fail: closed before the end");  // any answer fills the bar
    EXPECT_NEAR(panel.target(), 1.0f, 0.001f);
    seconds(1.0f);
    EXPECT_TRUE(panel.isOpen());
    EXPECT_EQ(paid, 1);

    panel.ClosePanel();
    ChestPanel& again = showPanel();
    EXPECT_FLOAT_EQ(fill(again), 0.0f);
    tap(again, 11);
    seconds(1.0f);
    EXPECT_EQ(videoRequests(), 2u);  // a new showing asks again
}

TEST_F(LiveChestTest, WithTheHostDisablingAdvertsNoVideoIsAsked) {
    ChestPanel& panel = showPanel();
    // Sent after the panel is up: the flag still counts when the bar passes the quarter (12 taps
    // make 0.3), not just when the panel is opened.
    hostSends("AdModuleManager", "SetEnableAD", "false");
    tap(panel, 12);
    seconds(1.0f);
    EXPECT_EQ(videoRequests(), 0u);
    EXPECT_FALSE(panel.videoRequested());
}

TEST_F(LiveChestTest, TheHostsEnableADIsReadBeforeTheFirstFrame) { EXPECT_TRUE(chest().EnableAD); }

TEST_F(ChestTest, TheMenusChestWaitsForTheHostToEnableAdverts) {
    chest().EnableAD = false;
    chest().ShowChestPanel();
    // A refused showing does not even choose a panel, hence null and not a hidden one.
    EXPECT_EQ(chest().currentChestPanel(), nullptr);
    hostSends("AdModuleManager", "SetEnableAD", "true");
    chest().ShowChestPanel();
    ASSERT_NE(chest().currentChestPanel(), nullptr);
    EXPECT_TRUE(shown(&chest().currentChestPanel()->gameObject()));
}

TEST_F(ChestTest, PortraitUsesTheUprightPanelEverythingElseTheOther) {
    engine::Screen::setSize(540, 960);
    // Adding a reward also chooses the panel for the current screen, so nothing has to be shown
    // here.
    chest().AddChestPanelReward([] {}, "");
    EXPECT_EQ(chest().currentChestPanel(), portrait());
    engine::Screen::setSize(1000, 560);
    chest().AddChestPanelReward([] {}, "");
    EXPECT_EQ(chest().currentChestPanel(), landscape());
    chest().debugScreenOrientation = engine::ScreenOrientation::PortraitUpsideDown;
    engine::Platform::setRunningPlatform(engine::RuntimePlatform::WindowsEditor);
    chest().AddChestPanelReward([] {}, "");
    EXPECT_EQ(chest().currentChestPanel(), landscape());
}

TEST_F(ChestTest, OnlyOnceIsWrittenWhenThePanelShows) {
    AdModuleManager::Settings once;
    once.showChestOnlyOnce = true;
    AdModuleManager& m = module(once);
    m.ShowChestPanel();
    EXPECT_EQ(engine::prefs().getInt("HasBeenShowChestPanel", 0), 1);
    m.currentChestPanel()->ClosePanel();
    m.ShowChestPanel();
    // The refused call keeps the current panel from the first showing, so the pointer is valid and
    // only its visibility tells.
    EXPECT_FALSE(shown(&m.currentChestPanel()->gameObject()));
}

TEST_F(ChestTest, CoolDownRefusesASecondShowingAndTheDelayedOneChecksOnlyBeforeItsWait) {
    AdModuleManager::Settings cd;
    cd.showChestHaveCD = true;
    AdModuleManager& m = module(cd);
    m.ShowChestPanel(0.5f);
    m.ShowChestPanel(0.5f);  // both pass the guard now
    seconds(0.6f);
    ChestPanel* panel = m.currentChestPanel();
    EXPECT_TRUE(shown(&panel->gameObject()));
    // The cool-down of 300 s starts when the panel appears at 0.5 s, not when it was asked for. At
    // 0.6 s about 299.9 s are left.
    EXPECT_NEAR(m.cooldownLeft(), 300.0f - 0.1f, 0.05f);
    panel->ClosePanel();
    m.ShowChestPanel();
    EXPECT_FALSE(shown(&panel->gameObject()));
    // 3000 frames of 0.1 s make 300 s, just over what was left of the cool-down.
    for (int i = 0; i < 3000; ++i) world.frame(0.1f);
    m.ShowChestPanel();
    EXPECT_TRUE(shown(&panel->gameObject()));
}

TEST_F(ChestTest, ActiveByEnableADWaitsForTheHost) {
    AdModuleManager::Settings byHost;
    byHost.activeByEnableAD = true;
    AdModuleManager& m = module(byHost);
    m.ShowChestPanel();
    EXPECT_EQ(m.currentChestPanel(), nullptr);
    hostSends("AdModuleManager", "SetEnableAD", "true");
    m.ShowChestPanel();
    ASSERT_NE(m.currentChestPanel(), nullptr);
    EXPECT_TRUE(shown(&m.currentChestPanel()->gameObject()));
}

}  // namespace
}  // namespace ads_test
