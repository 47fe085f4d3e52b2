// What a player sees on the run's screen: the armed turn's arrow, the NEW BEST marker,
// the start hint for the device, the "no thanks" answer to the revive offer and a pay
// button that looks disabled when the coins fall short.
#include <gtest/gtest.h>

#include "engine/input/TouchScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "tests/game/GamePlayUIFixture.h"

namespace hud_test {
namespace {

class PlayerSeesTest : public HudFixture {
protected:
    GameObject* hudObject(const char* path) {
        engine::Transform* t = hud.canvas->transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
};

TEST_F(PlayerSeesTest, TheArmedTurnShowsAsAnArrowOnItsSideUntilItIsTakenOrCleared) {
    startRun();
    GameObject* left = hudObject("ArmedTurnLeft");
    GameObject* right = hudObject("ArmedTurnRight");
    ASSERT_TRUE(left && right);
    const struct {
        int mode;
        bool left, right;
    } cases[] = {{SwipeControl::MODE_LEFT, true, false}, {SwipeControl::MODE_RIGHT, false, true},
                 {-1, false, false}, {SwipeControl::MODE_ROLLING, false, false}};
    for (const auto& c : cases) {
        SwipeControl::CurrentMode = c.mode;
        frames(1);
        EXPECT_EQ(shown(left), c.left) << c.mode;
        EXPECT_EQ(shown(right), c.right) << c.mode;
    }
    SwipeControl::CurrentMode = SwipeControl::MODE_LEFT;
    crash();
    frames(1);
    EXPECT_FALSE(shown(left));  // not on a crashed run
}

TEST_F(PlayerSeesTest, GameOverMarksANewBestWithItsScoreAndStillShowsTheBestItBeat) {
    startRun();
    GameManager::bestScore = 100;
    runner->transform().setPosition({0, 0, 500});
    frames(1);
    crash();  // the marker is set now and shows with the card
    EXPECT_TRUE(ui().newBestMarker->activeSelf());
    EXPECT_EQ(ui().newBestText->shown(), "NEW BEST 496");  // the new best beside the one it beat
    EXPECT_EQ(ui().gameoverBestScoreText->text, "100");

    GameManager::bestScore = 5000;
    crash();
    EXPECT_FALSE(ui().newBestMarker->activeSelf());
}

TEST_F(PlayerSeesTest, TheDailyWordPanelLetsPressesThroughAndGoesAtACrash) {
    startRun();
    ui().DailyChallengePanelShow();
    frames(30);
    const engine::ui::VisibleObject panel = engine::ui::findVisible("DailyChallengePanel");
    ASSERT_NE(panel.object, nullptr);
    EXPECT_EQ(engine::ui::pressTarget(panel.window.center()), "");  // a swipe from it reaches the runner

    crash();
    EXPECT_FALSE(shown(ui().dailyChalangePannel));
    stats().CoinsCount(1000);
    offer().SaveCallBack();  // revived
    frames(10);
    EXPECT_FALSE(shown(ui().dailyChalangePannel));
}

TEST_F(PlayerSeesTest, TheStartHintNamesTheKeysOnADesktopAndTheSwipesOnATouchScreen) {
    auto* moves = hudObject("StartHint/Moves")->getComponent<engine::ui::Text>();
    engine::setTouchScreen(false);
    frames(1);
    EXPECT_NE(moves->shown().find("W jump"), std::string::npos) << moves->shown();
    engine::setTouchScreen(true);
    frames(1);
    EXPECT_NE(moves->shown().find("SWIPE"), std::string::npos) << moves->shown();
    engine::setTouchScreen(false);
}

// The device is known only once the input source opens, after the popup was built.
TEST_F(PlayerSeesTest, ThePausePopupListsGesturesOnATouchScreenAndKeysElsewhere) {
    startRun();
    auto* list = ui().pausePopup->transform().find("Frame/Card/Controls/List")->gameObject().getComponent<engine::ui::Text>();
    for (const bool touch : {true, false}) {
        engine::setTouchScreen(touch);
        ui().OnPauseButtonClicked();
        frames(1);
        EXPECT_EQ(list->shown().find("swipe up") != std::string::npos, touch) << list->shown();
        EXPECT_EQ(list->shown().find("Escape") != std::string::npos, !touch) << list->shown();
        ui().resumeButtonClicked();
        frames(1);
    }
}

TEST_F(PlayerSeesTest, NoThanksEndsTheOfferAtOnceAsItsRunningOutWould) {
    startRun();
    crash();
    seconds(1.3f);
    clearRequests();
    seconds(5.0f);  // the offer runs out
    ASSERT_TRUE(shown(offer().gameOverPopUp));
    const std::vector<std::string> expiry = requests();  // the interstitial, asked for once
    ASSERT_FALSE(expiry.empty());

    restartRun();
    startRun();
    crash();
    seconds(1.3f);
    clearRequests();
    GameObject* button = hudObject("SaveMePopup/Frame/Card/NoThanksBtnClick");
    ASSERT_NE(button, nullptr);
    button->getComponent<engine::ui::Button>()->onClick.invoke();
    EXPECT_TRUE(shown(offer().gameOverPopUp));
    EXPECT_FALSE(shown(offer().saveMePopUp));
    EXPECT_FALSE(offer().isInvoking("CountDown"));
    EXPECT_EQ(requests(), expiry);
    seconds(6.0f);  // the count-down does not end it a second time
    EXPECT_EQ(requests(), expiry);
}

TEST_F(PlayerSeesTest, ThePayButtonLooksDisabledWhileTheCoinsFallShort) {
    startRun();
    auto* image = offer().saveMeBtn->getComponent<engine::ui::Image>();
    stats().CoinsCount(199);
    crash();  // the price is 200
    frames(1);
    const engine::Vec4 short_ = image->color;
    stats().CoinsCount(200);
    frames(1);
    const engine::Vec4 enough = image->color;
    EXPECT_NE(short_, enough);
    EXPECT_LT(short_.g, enough.g);  // grey against the green
}

}  // namespace
}  // namespace hud_test
