/*
 * Plays the offer that follows a crash: a revive paid with coins or a video, or a countdown that
 * runs out into the game-over popup. Each test starts with a run under way, crashes it, presses
 * the offer's callbacks directly and lets game time pass. The outcome is read from the coin
 * balance, the game state, the popups shown and the list of advert requests. One parametrised test
 * repeats the revive from several crash places and looks at the very next camera frame.
 */
#include "menus/SaveMePopUp.h"

#include <gtest/gtest.h>

#include "ads/AdEmpty.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "tests/game/GamePlayUIFixture.h"

namespace hud_test {
namespace {

class SaveMePopUpTest : public HudFixture {
protected:
    // The run is started here, so a test has only to set its balance and places before it crashes.
    SaveMePopUpTest() { startRun(); }

    // A crash, then `s` seconds of the offer.
    void crashAndWait(float s) {
        crash();
        seconds(s);
    }
    void payCoins() { offer().SaveCallBack(); }
};

TEST_F(SaveMePopUpTest, PriceDoublesAtEveryOfferAndStartsAgainInANewRun) {
    stats().CoinsCount(10000);
    // Each payment revives the runner, so the next crash opens a new offer at twice the price.
    // Together they cost 200 + 400 + 800 = 1400.
    for (int price : {200, 400, 800}) {
        crash();
        EXPECT_EQ(offer().saveCoinText->text, std::to_string(price));
        payCoins();
        EXPECT_EQ(manager().saveMeCoins, price);
    }
    EXPECT_EQ(stats().CoinsCount(), 10000 - 1400);

    restartRun();
    startRun();
    crash();
    EXPECT_EQ(offer().saveCoinText->text, "200");
}

TEST_F(SaveMePopUpTest, OfferShowsTheBalanceAndMakesThePayButtonInteractable) {
    stats().CoinsCount(321);
    auto* button = offer().saveMeBtn->getComponent<engine::ui::Button>();
    // Switched off first, so the check below proves that opening the offer switches it on.
    button->setInteractable(false);
    crash();
    EXPECT_EQ(offer().coinText->text, "321");
    EXPECT_TRUE(button->interactable());
}

TEST_F(SaveMePopUpTest, CountDownTicksFiveToZeroThenShowsGameOver) {
    crash();
    // runUntil counts from startedAt, so the moment of the offer is added to each time. For an
    // offer 2 s into the run, a tick at 1.25 is looked at when 3.25 s have passed.
    const float start = engine::Time::time();
    struct Tick {
        float at;  // seconds after the offer opened
        const char* shows;
    };
    // The first tick falls between 0.15 and 0.25 s after the opening and the others follow a
    // second apart, so each sample comes shortly after its tick.
    const Tick ticks[] = {{0.25f, "5"}, {1.25f, "4"}, {2.25f, "3"}, {3.25f, "2"}, {4.25f, "1"}};
    // A text the countdown doesn't write, to show that nothing has ticked at 0.15 s.
    offer().timerText->text = "before";
    runUntil(start - startedAt + 0.15f);
    EXPECT_EQ(offer().timerText->text, "before");
    for (const Tick& tick : ticks) {
        runUntil(start - startedAt + tick.at);
        EXPECT_EQ(offer().timerText->text, tick.shows) << tick.at;
        EXPECT_TRUE(shown(offer().saveMePopUp));
        EXPECT_FALSE(shown(offer().gameOverPopUp));
    }
    // Drops what was requested up to now, so that the list below holds only what the expiry
    // brings.
    clearRequests();
    runUntil(start - startedAt + 5.25f);
    EXPECT_EQ(offer().timerText->text, "0");
    EXPECT_TRUE(shown(offer().gameOverPopUp));
    EXPECT_FALSE(shown(offer().saveMePopUp));
    EXPECT_EQ(AdsManager::gameState(), eGameStates::MAINMENU);
    // The popup showing asks for the interstitial; the expiry itself asks for no second one.
    EXPECT_EQ(requests(), std::vector<std::string>{"ADShowChaPing"});
    // The repeating call has to end at zero, or it would go on ticking behind the game-over popup.
    EXPECT_FALSE(offer().isInvoking("CountDown"));
}

TEST_F(SaveMePopUpTest, CountDownStandsStillWhileTimeIsFrozen) {
    crashAndWait(1.3f);
    ASSERT_EQ(offer().timerText->text, "4");
    // Frames still pass but game time doesn't. Ten seconds would outlast the whole count if it ran
    // on real time.
    engine::Time::setTimeScale(0.0f);
    seconds(10.0f);
    EXPECT_EQ(offer().timerText->text, "4");
    EXPECT_TRUE(shown(offer().saveMePopUp));
}

TEST_F(SaveMePopUpTest, ExactBalanceRevivesAndOneCoinLessShowsTheNotice) {
    // One coin short of the first price, 200.
    stats().CoinsCount(199);
    crashAndWait(0.5f);
    payCoins();
    EXPECT_EQ(stats().CoinsCount(), 199);
    EXPECT_TRUE(shown(offer().notEnoughCoin));
    EXPECT_EQ(GameManager::gameState, GameState::GameOver);
    // The notice hides itself within a quarter of a second, and the countdown has gone on
    // meanwhile, so the offer can still be taken.
    seconds(0.25f);
    EXPECT_FALSE(shown(offer().notEnoughCoin));
    EXPECT_TRUE(offer().isInvoking("CountDown"));

    // Still the same offer: the refused payment has not doubled the price, so exactly 200 is
    // enough and leaves 0.
    stats().CoinsCount(200);
    payCoins();
    EXPECT_EQ(stats().CoinsCount(), 0);
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
    EXPECT_FALSE(offer().isInvoking("CountDown"));
}

TEST_F(SaveMePopUpTest, ReviveStandsTheRunnerAtTheCheckpointRunningWithTheCameraFollowing) {
    stats().CoinsCount(500);
    // The checkpoint the revive goes back to. The lines below then upset everything a crash may
    // have changed, so that each check after the payment needs its own step of the revive.
    contacts->posPlayer = {3, 1, 80};
    runner->transform().setPosition({-2, 0, 131});
    runner->transform().setEulerAngles({0, 90, 0});
    model->setActive(false);
    controller->detectCollisions = false;
    // A paid revive clears this flag; the free continue, tested further down, keeps it.
    manager().playercheck = true;
    follow->setEnabled(false);
    crashAndWait(1.0f);

    payCoins();
    EXPECT_EQ(runner->transform().position(), Vec3(3, 1, 80));
    EXPECT_EQ(runner->transform().rotation(), engine::Quat(1, 0, 0, 0));
    EXPECT_TRUE(model->activeSelf());
    EXPECT_TRUE(clips->isPlaying("Run_d1"));
    EXPECT_TRUE(controller->detectCollisions);
    EXPECT_TRUE(follow->enabled());
    EXPECT_FALSE(manager().playercheck);
    EXPECT_FALSE(shown(offer().saveMePopUp));
    EXPECT_EQ(GameManager::gameState, GameState::Playing);

    // The offer is over: no later tick, no game-over popup.
    seconds(6.0f);
    // Six seconds is longer than a full count, which is over by 5.25 s, so a tick left running
    // would have opened the popup by now.
    EXPECT_FALSE(shown(offer().gameOverPopUp));
}

// Where a crash leaves the runner, and how far it fell before it: past the end of a
// bend it missed (after an earlier one turned it), at an obstacle, in a hole.
struct CrashPlace {
    const char* name;
    Vec3 at;
    float yaw;
    float fall;
};

// The fixture is already a gtest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ReviveCamera : public SaveMePopUpTest, public testing::WithParamInterface<CrashPlace> {};

// The first frame after a revive films the runner on the road at the checkpoint from the
// follow camera's own place: behind it and above the road, not where the crash left it.
TEST_P(ReviveCamera, TheFirstFrameShowsTheRunnerOnTheRoadFromBehind) {
    const CrashPlace& c = GetParam();
    runner->transform().setEulerAngles({0, c.yaw, 0});
    for (int i = 1; i <= 60; ++i) {  // the camera follows the runner down for a second
        // Lowers the runner evenly from its place: with a fall of 20 it is 10 down at step 30 and
        // 20 down at step 60. The camera goes down with it, which leaves it far from where the
        // revive needs it.
        runner->transform().setPosition(c.at - Vec3(0, c.fall * static_cast<float>(i) / 60, 0));
        frames(1);
    }
    follow->setEnabled(false);  // as the crash handler does
    crash();
    seconds(1.0f);
    contacts->posPlayer = {0, 0, 5};  // on the road, whose surface is at height 0
    stats().CoinsCount(1000);
    payCoins();
    // Just one frame, so a camera that only eased back from the crash place would not be there in
    // time.
    frames(1);

    const Vec3 eye = camera->transform().position();
    const Vec3 feet = runner->transform().position();
    EXPECT_NEAR(eye.y - feet.y, follow->smoothFollowSettings.height, 0.1f) << "above the road";
    EXPECT_NEAR(eye.x, feet.x, 0.1f);
    EXPECT_NEAR(feet.z - eye.z, follow->smoothFollowSettings.distance, 0.1f) << "behind the runner";
    const engine::Vec2 screen{540, 960};
    // Aims a unit above the feet, at the runner's body. A positive z means the point lies in front
    // of the camera; x and y must fall on the screen.
    const Vec3 seen = camera->getComponent<engine::Camera>()->worldToScreenPoint(feet + Vec3(0, 1, 0), screen);
    EXPECT_GT(seen.z, 0.0f);
    // The middle of a view 540 wide is 270, so x has to lie between 265 and 275.
    EXPECT_NEAR(seen.x, screen.x / 2, 5.0f) << "in the middle of the view";
    EXPECT_GT(seen.y, 0.0f);
    EXPECT_LT(seen.y, screen.y);
}

INSTANTIATE_TEST_SUITE_P(Crashes, ReviveCamera,
                         testing::Values(CrashPlace{"MissedBend", {40, 0, 300}, 90, 20},
                                         CrashPlace{"Obstacle", {0, 0, 60}, 0, 0},
                                         CrashPlace{"Fall", {0, 0, 246}, 0, 22}),
                         [](const testing::TestParamInfo<CrashPlace>& info) { return info.param.name; });

TEST_F(SaveMePopUpTest, SecondPaymentInTheSameOfferDoesNothing) {
    stats().CoinsCount(1000);
    crash();
    payCoins();
    payCoins();
    // Charged 200 once. The first payment closed the offer, so the second takes neither 200 again
    // nor the doubled 400.
    EXPECT_EQ(stats().CoinsCount(), 800);
}

TEST_F(SaveMePopUpTest, VideoReviveContinuesWithoutCharging) {
    // Too few for the price of 200, so coins can't be what revives the runner.
    stats().CoinsCount(50);
    contacts->posPlayer = {0, 0, 40};
    crashAndWait(1.0f);
    clearRequests();
    offer().RewardedBtnClick(0);
    EXPECT_TRUE(requests().empty());  // adverts not live: paid at once, no video
    EXPECT_EQ(AdsManager::gameState(), eGameStates::INCENTIVE);
    EXPECT_EQ(GameManager::CURRMODE, GameManager::CONTINIOUS);
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
    EXPECT_EQ(runner->transform().position(), Vec3(0, 0, 40));
    EXPECT_EQ(stats().CoinsCount(), 50);
}

TEST_F(SaveMePopUpTest, LiveVideoPromptAndVideoHoldTheCountDown) {
    AdEmpty& ads = *AdEmpty::Instance;
    // With adverts live, the video button opens a prompt instead of paying at once.
    ads.SetAdTagToTrue();
    crashAndWait(1.3f);
    ASSERT_EQ(offer().timerText->text, "4");
    offer().RewardedBtnClick(0);
    ASSERT_TRUE(shown(ads.RewardDialog()));
    // Longer than what is left of the count, which must stay at 4 while the prompt is up.
    seconds(10.0f);
    offer().NoThanksBtnClick();  // under the prompt: the prompt answers first
    EXPECT_EQ(offer().timerText->text, "4");
    EXPECT_TRUE(shown(offer().saveMePopUp));
    EXPECT_FALSE(shown(offer().gameOverPopUp));

    ads.Btn_Yes();
    ads.ReceiveRewardFromAndroid("fail: closed before the end");
    // The failed video pays nothing and lets the count go on from 4: the four ticks 3, 2, 1 and 0
    // fit in four seconds.
    seconds(4.0f);
    EXPECT_EQ(offer().timerText->text, "0");
    EXPECT_TRUE(shown(offer().gameOverPopUp));
    EXPECT_EQ(GameManager::gameState, GameState::GameOver);
}

TEST_F(SaveMePopUpTest, AVideoThatEndsAfterTheOfferRevivesNothing) {
    AdEmpty& ads = *AdEmpty::Instance;
    ads.SetAdTagToTrue();
    stats().CoinsCount(1000);
    contacts->posPlayer = {0, 0, 40};
    crash();
    offer().RewardedBtnClick(0);
    payCoins();  // the offer ends by coins while its video prompt is still up
    // Moved away from the checkpoint at z = 40, so that a late second revive would show as a jump
    // back.
    runner->transform().setPosition({0, 0, 90});
    ads.Btn_Yes();
    ads.ReceiveRewardFromAndroid("Reward");
    EXPECT_EQ(runner->transform().position(), Vec3(0, 0, 90));
    EXPECT_NE(GameManager::CURRMODE, GameManager::CONTINIOUS);
}

TEST_F(SaveMePopUpTest, FreeContinueKeepsTheTiltFreeFlag) {
    manager().playercheck = true;
    crash();
    offer().ContinioueInGameCallBack();
    EXPECT_TRUE(manager().playercheck);
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
}

TEST_F(SaveMePopUpTest, EndingAfterAReviveOnlyRequestsTheInterstitial) {
    stats().CoinsCount(500);
    crash();
    payCoins();
    clearRequests();
    // With the offer already paid, the call still asks for the advert but must not open the popup
    // over a running game.
    offer().GameOver();
    EXPECT_EQ(requests(), std::vector<std::string>{"ADShowChaPing"});
    EXPECT_FALSE(shown(offer().gameOverPopUp));
}

TEST_F(SaveMePopUpTest, DoubleCoinsPaysTheRunsCoinsAgainOnce) {
    ui().coinsCollected = 30;
    stats().CoinsCount(30);
    // Lets the offer run out, since the button for doubling belongs to what is shown after the
    // game is over.
    crashAndWait(6.0f);
    ASSERT_TRUE(shown(offer().Coin2XBtn));
    offer().RewardedBtnClick(1);
    // The button goes as soon as it has paid, so the reward can't be taken twice.
    EXPECT_FALSE(shown(offer().Coin2XBtn));
    EXPECT_EQ(ui().coinsCollected, 60);
    EXPECT_EQ(stats().CoinsCount(), 90);
    EXPECT_EQ(ui().gameoverCoinsText->text, "60");
    EXPECT_EQ(GameManager::CURRMODE, GameManager::COINS2X);
}

TEST_F(SaveMePopUpTest, OtherVideoChoicesOnlyReportTheState) {
    clearRequests();
    // Choice 0 revives and 1 doubles the coins; a number with no reward behind it still sets the
    // advert state.
    offer().RewardedBtnClick(7);
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(AdsManager::gameState(), eGameStates::INCENTIVE);
}

TEST_F(SaveMePopUpTest, GameOverPopupAsksForAnInterstitialEachTimeItShows) {
    clearRequests();
    offer().gameOverPopUp->setActive(true);
    offer().gameOverPopUp->setActive(false);
    offer().gameOverPopUp->setActive(true);
    // Showing the popup makes the request and hiding it makes none: show, hide, show gives two.
    EXPECT_EQ(countRequests("ADShowChaPing"), 2u);
}

}  // namespace
}  // namespace hud_test
