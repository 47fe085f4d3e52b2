/*
 * Drives the in-run HUD through a whole run: count-down, scoring, pausing, the crash with its
 * revive offer, and the return to the menu or a fresh scene. A test brings the scene to a moment
 * with runUntil, startRun or crash, calls a handler or feeds input, then checks what is shown and
 * what was left in the game state, the saved preferences, the time scale, the sound log and the
 * advert requests. Much of that state is global, so tests clear the advert requests or reset keys
 * just before the step they measure. Position and input changes reach the HUD through a frame, so
 * a frame runs between such a change and its check.
 */
#include "game/hud/GamePlayUI.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/input/FrameBuilder.h"
#include "engine/platform/Host.h"
#include "tests/game/GamePlayUIFixture.h"

namespace hud_test {
namespace {

class GamePlayUITest : public HudFixture {};

// --- scene start and count-down ---

TEST_F(GamePlayUITest, SceneStartResetsTheRun) {
    EXPECT_EQ(GameManager::gameState, GameState::None);
    // This is the value before any offer; the first offer of a run then asks for 200, as the
    // game-over test below checks.
    EXPECT_EQ(manager().saveMeCoins, 100);
    EXPECT_TRUE(engine::RenderSettings::current().fog);
    EXPECT_TRUE(shown(hud.cameraMovement));
    EXPECT_FALSE(shown(ui().pauseButton));
    EXPECT_FALSE(shown(ui().topScoreText));
    EXPECT_EQ(ui().topCoinsText->text, "0");
    // Swipes stay off until the run starts, so a gesture made during the intro cannot steer the
    // runner.
    EXPECT_FALSE(world.findObjectOfType<SwipeControl>()->enabled());
}

TEST_F(GamePlayUITest, SelectedCharacterIsTheOnlyRunnerShown) {
    GameObject& second = world.createObject("Second");
    GameObject& third = world.createObject("Third");
    ui().playersList = {runner, &second, &third};
    manager().selectedCharacter = 1;
    // Start is called again by hand because it reads the runner list and the selected index, which
    // were changed after the scene had started. Index 1 must leave just the second of the three
    // runners active.
    ui().start();
    EXPECT_FALSE(runner->activeSelf());
    EXPECT_TRUE(second.activeSelf());
    EXPECT_FALSE(third.activeSelf());
}

// The list is stored in reverse order of showing: index 2 comes first and index 0, GO, last.
// Samples 0.1 s apart bracket each change: index 2 appears around 7.0 s, 1 around 7.75, 0 around
// 8.25, none from about 8.75, and the run starts around 9.25. The half second between GO vanishing
// and the run starting is part of the timing.
TEST_F(GamePlayUITest, CountDownShowsItsTextsInTurnAndStartsTheRunAt9_25s) {
    const auto& texts = ui().countingStartTextList;
    ASSERT_EQ(texts.size(), 3u);
    // Which count-down text shows (-1: none) just after each moment, seconds from the start.
    struct Step {
        float at;
        int visible;
        GameState state;
    };
    const Step steps[] = {
        {6.95f, -1, GameState::None}, {7.05f, 2, GameState::None}, {7.70f, 2, GameState::None},
        {7.80f, 1, GameState::None},  {8.20f, 1, GameState::None}, {8.30f, 0, GameState::None},
        {8.70f, 0, GameState::None},  {8.80f, -1, GameState::None}, {9.20f, -1, GameState::None},
        {9.30f, -1, GameState::Playing},
    };
    for (const Step& step : steps) {
        runUntil(step.at);
        // A visible value of -1 equals no index, so all three texts are then expected to be
        // hidden.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(texts[i]), i == step.visible) << "text " << i << " at " << step.at;
        EXPECT_EQ(GameManager::gameState, step.state) << step.at;
    }
    EXPECT_EQ(engine::audio::playLog().count(engine::clips::kCastleGate), 1u);
}

// The start comes in two stages. Between 9.20 and 9.30 s the camera, swipes and HUD switch over
// while the chaser still idles and no footsteps play; by 9.80 s the chaser has left idle and the
// footstep loop is running.
TEST_F(GamePlayUITest, RunStartShowsTheRunHudAndStartsCameraSwipesFootstepsAndChasers) {
    runUntil(9.20f);
    EXPECT_FALSE(follow->enabled());
    EXPECT_TRUE(shown(ui().tapToStart));
    runUntil(9.30f);
    EXPECT_TRUE(follow->enabled());
    EXPECT_TRUE(world.findObjectOfType<SwipeControl>()->enabled());
    EXPECT_TRUE(shown(ui().topScoreText));
    EXPECT_TRUE(shown(ui().pauseButton));
    EXPECT_FALSE(shown(ui().tapToStart));
    EXPECT_TRUE(chaser->getBool("idle"));
    EXPECT_EQ(otherLoopClip(), "");

    runUntil(9.80f);
    EXPECT_FALSE(chaser->getBool("idle"));
    EXPECT_EQ(otherLoopClip(), SoundManager::instance()->footSound->name());
}

TEST_F(GamePlayUITest, StartGameWhilePlayingChangesNothing) {
    startRun();
    // The button is hidden by hand as a probe: a run start shows it, so if StartGame did its work
    // a second time the button would be back.
    ui().pauseButton->setActive(false);
    ui().StartGame();
    EXPECT_FALSE(shown(ui().pauseButton));
}

// The intro must end exactly where the follow camera will sit, or the picture would jump at the
// hand-over. The place is reached by 7.05 s and held through the count-down; after the hand-over
// the tolerance is ten times wider, 0.01 instead of 0.001.
TEST_F(GamePlayUITest, IntroSweepsRoundTheRunnerIntoThePlaceTheFollowCameraTakesOver) {
    const Vec3 followPlace{0, 5, -10};  // 10 behind and 5 above the runner at the origin
    runUntil(0.2f);
    EXPECT_GT(camera->transform().position().z, 2.0f) << "starts in front of the runner";
    runUntil(7.05f);
    EXPECT_LT(glm::length(camera->transform().position() - followPlace), 1e-3f);
    runUntil(9.2f);
    EXPECT_LT(glm::length(camera->transform().position() - followPlace), 1e-3f);
    runUntil(9.6f);
    ASSERT_TRUE(follow->enabled());
    EXPECT_LT(glm::length(camera->transform().position() - followPlace), 1e-2f);
}

// --- skipping the intro ---

enum class Press { Tap, Swipe, Enter, GamepadX };

struct SkipCase {
    const char* name;
    Press press;
    float at;    // seconds from the scene's start
    bool skips;  // to the count-down's last second
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class IntroSkipTest : public HudFixture, public testing::WithParamInterface<SkipCase> {
protected:
    // Runs one frame on the input gathered so far.
    void send() {
        engine::Input::setFrame(hands.endFrame(kFrame));
        frames(1);
    }
    // Sends a press as separate frames, down and then up, because a tap and a swipe differ only in
    // how far the pointer has moved by the release: about 3.6 units for the tap, 200 for the
    // swipe. Keys are released by the shared frame at the end. The final reset keeps this input
    // out of the frames that follow.
    void press(Press p) {
        const engine::Vec2 at{270, 480};
        if (p == Press::Enter || p == Press::GamepadX) {
            if (p == Press::Enter) hands.keyDown(engine::Key::Enter);
            else hands.gamepadButtonDown(engine::GamepadButton::X);
            send();
        } else {
            hands.mouseMoveTo(at);
            hands.mouseButtonDown(0);
            send();
            hands.mouseMoveTo(p == Press::Swipe ? at + engine::Vec2(0, 200) : at + engine::Vec2(3, 2));
            hands.mouseButtonUp(0);
            send();
        }
        hands.releaseAll();
        send();
        engine::Input::reset();
    }
    // Seconds since the scene's start, the scale that SkipCase::at uses, so a moment read here can
    // be passed to runUntil.
    float now() const { return engine::Time::time() - startedAt; }

    engine::FrameBuilder hands;
};

// A tap, click or key skips to the last second of the count-down, GO showing and the
// camera in its follow place; a swipe does not, nor anything once GO has shown.
TEST_P(IntroSkipTest, ATapOrKeySkipsToTheCountDownsLastSecond) {
    const SkipCase& c = GetParam();
    runUntil(c.at);
    press(c.press);
    // Read after the press has run its two or three frames, so the skip itself happened slightly
    // earlier. The limits of 0.9 and 1.1 s below leave room for that.
    const float pressed = now();
    // A skip moves the run's start to one second after the press; otherwise it stays at 9.25 s. A
    // tap at 8.4 s that wrongly skipped would start the run near 9.4 s, and the check at 9.30 s
    // would catch it.
    const float start = c.skips ? pressed : 9.25f;
    if (c.skips) {
        EXPECT_TRUE(shown(ui().countingStartTextList[0])) << "GO";
        EXPECT_FALSE(shown(ui().countingStartTextList[2]));
        EXPECT_LT(glm::length(camera->transform().position() - Vec3(0, 5, -10)), 1e-3f) << "the follow place";
        EXPECT_EQ(engine::audio::playLog().count(engine::clips::kCastleGate), 1u);
    }
    runUntil(start + (c.skips ? 0.9f : -0.05f));
    EXPECT_EQ(GameManager::gameState, GameState::None);
    runUntil(start + (c.skips ? 1.1f : 0.05f));
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
    // The gate sound belongs to the count-down, and a skip must neither drop it nor play it twice.
    EXPECT_EQ(engine::audio::playLog().count(engine::clips::kCastleGate), 1u);
}

// The cases cover both sides of the rule: presses in the intro, nearly at once and in the
// count-down proper skip, while a swipe and a tap made after GO appears do not. The names become
// test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(Presses, IntroSkipTest,
                         testing::Values(SkipCase{"TapInTheIntro", Press::Tap, 2.0f, true},
                                         SkipCase{"EnterInTheCountDown", Press::Enter, 7.3f, true},
                                         SkipCase{"GamepadXAtOnce", Press::GamepadX, 0.5f, true},
                                         SkipCase{"Swipe", Press::Swipe, 2.0f, false},
                                         SkipCase{"TapAfterGo", Press::Tap, 8.4f, false}),
                         [](const testing::TestParamInfo<SkipCase>& info) { return info.param.name; });

// --- score and coins ---

TEST_F(GamePlayUITest, ScoreFollowsTheRunnersPosition) {
    struct Case {
        float x, z;
        int score;
    };
    // The score is x + z - 4, never below zero and without its fraction. So (-30, 100) gives 66
    // and (7, 10) gives 13, while (0.5, 2.9) comes to -0.6 and (-5, 4) to -5, and both show 0.
    const Case cases[] = {{1, 3, 0}, {0, 2050, 2046}, {0.5f, 2.9f, 0}, {-30, 100, 66}, {7, 10, 13}, {-5, 4, 0}};
    for (const Case& c : cases) {
        runner->transform().setPosition({c.x, 0, c.z});
        frames(1);
        EXPECT_EQ(ui().score, c.score) << c.x << ", " << c.z;
        EXPECT_EQ(ui().topScoreText->text, std::to_string(c.score));
    }
}

TEST_F(GamePlayUITest, EveryCoinGoesIntoTheBalanceAtOnce) {
    stats().CoinsCount(40);
    ui().OnCoinCollected();
    ui().OnCoinCollected();
    EXPECT_EQ(ui().coinsCollected, 2);
    // The saved balance already includes both coins, 40 + 2, with the run still open; the counter
    // on the screen holds this run's coins alone.
    EXPECT_EQ(engine::prefs().getInt("coins"), 42);
    EXPECT_EQ(ui().topCoinsText->text, "2");
}

// A balance from the save at the top of the range stays there (no overflow, no wrap).
TEST_F(GamePlayUITest, ABalanceAtTheTopOfTheRangeStaysThere) {
    runner->addComponent<PlayerPowerManager>().isScoreBoostEnabled = true;
    frames(1);
    // With the booster each coin is worth 2, so the first pickup would already pass INT_MAX by
    // one. The second starts from the limit itself.
    stats().CoinsCount(INT_MAX - 1);
    ui().OnCoinCollected();
    ui().OnCoinCollected();
    EXPECT_EQ(engine::prefs().getInt("coins"), INT_MAX);
}

TEST_F(GamePlayUITest, ScoreBoosterDoublesEachCoin) {
    runner->addComponent<PlayerPowerManager>().isScoreBoostEnabled = true;
    frames(1);
    ui().OnCoinCollected();
    // The booster doubles the run's counter and the saved balance alike, so the two stay in step.
    EXPECT_EQ(ui().coinsCollected, 2);
    EXPECT_EQ(stats().CoinsCount(), 2);
}

// --- pause, resume, home, restart ---

TEST_F(GamePlayUITest, PauseGrowsThePopupThenStopsTime) {
    startRun();
    clearRequests();
    ui().OnPauseButtonClicked();
    EXPECT_TRUE(shown(ui().pausePopup));
    // The popup becomes active at scale zero and grows from there, so being shown does not yet
    // mean being visible.
    EXPECT_EQ(ui().pausePopup->transform().localScale(), Vec3(0.0f));
    EXPECT_EQ(requests(), std::vector<std::string>{"ADShowNative"});
    EXPECT_EQ(AdsManager::gameState(), eGameStates::MAINMENU);

    // Time is stopped only after the growth: at 0.27 s the popup has its full size and time still
    // runs, and by 0.32 s it is frozen.
    seconds(0.27f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_NEAR(ui().pausePopup->transform().localScale().x, 1.0f, 1e-4f);
    seconds(0.05f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // A pause lives in the time scale and the popup; the game state stays Playing, so code that
    // tests the state alone cannot tell a paused run from a moving one.
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
}

TEST_F(GamePlayUITest, SecondPauseClickOnlyAsksForANativeAdvert) {
    startRun();
    ui().OnPauseButtonClicked();
    seconds(0.5f);
    clearRequests();
    // The first click sets the scale to zero. Setting it to one here means that a second opening
    // would show as a scale of zero again.
    ui().pausePopup->transform().setLocalScale(Vec3(1.0f));
    ui().OnPauseButtonClicked();
    EXPECT_EQ(requests(), std::vector<std::string>{"ADShowNative"});
    EXPECT_EQ(ui().pausePopup->transform().localScale(), Vec3(1.0f));
}

TEST_F(GamePlayUITest, PauseStopsFootstepsAndResumeRestartsThem) {
    // Ten seconds rather than startRun, because the footsteps begin a little after the run does.
    runUntil(10.0f);
    ASSERT_NE(otherLoopClip(), "");
    ui().OnPauseButtonClicked();
    EXPECT_EQ(otherLoopClip(), "");
    seconds(0.5f);
    ui().resumeButtonClicked();
    EXPECT_FALSE(shown(ui().pausePopup));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_NE(otherLoopClip(), "");
    // The popup can open again.
    ui().OnPauseButtonClicked();
    EXPECT_TRUE(shown(ui().pausePopup));
}

TEST_F(GamePlayUITest, HomeFromPauseRestoresTimeBeforeTheMenuLoads) {
    startRun();
    ui().OnPauseButtonClicked();
    seconds(0.5f);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    clearRequests();
    ui().OnHomeButtonClicked();
    // Checked before the next frame, in which the menu loads. The time scale belongs to the engine
    // and not to the scene, so the handler itself sets it back.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(requests(), std::vector<std::string>{"ADShowNative"});
    frames(1);
    EXPECT_EQ(world.activeScene().name(), "MainMenu");
}

TEST_F(GamePlayUITest, RestartReloadsTheGameScene) {
    startRun();
    ui().OnPauseButtonClicked();
    seconds(0.5f);
    const std::uint32_t before = ui().gameObject().id();  // the new HUD may reuse the old one's memory
    clearRequests();
    ui().OnGameRestartButtonClicked();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(requests(), std::vector<std::string>{"ADShowNative"});
    frames(1);
    EXPECT_EQ(world.activeScene().name(), "GamePlay");
    // A different object id proves that the scene was really rebuilt and not just reset in place.
    EXPECT_NE(ui().gameObject().id(), before);
    EXPECT_EQ(GameManager::gameState, GameState::None);
    EXPECT_FALSE(shown(ui().pausePopup));
}

TEST_F(GamePlayUITest, PausePopupWithoutFreezingLeavesTimeAlone) {
    startRun();
    clearRequests();
    ui().ShowPausePopup();
    // The repeated call must be harmless. Unlike the pause button, this way of opening asks for no
    // advert and leaves time running, but it still reports the menu state to the adverts.
    ui().ShowPausePopup();
    EXPECT_TRUE(shown(ui().pausePopup));
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(AdsManager::gameState(), eGameStates::MAINMENU);
    seconds(1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_NEAR(ui().pausePopup->transform().localScale().x, 1.0f, 1e-4f);
}

// --- game over ---

TEST_F(GamePlayUITest, GameOverFillsTheResultsAndOpensTheReviveOffer) {
    startRun();
    runner->transform().setPosition({0, 0, 124});
    ui().coinsCollected = 37;
    GameManager::bestScore = 300;
    // One frame lets the score catch up with the moved runner, 124 - 4 = 120, before the crash
    // copies it into the results.
    frames(1);
    crash();
    EXPECT_EQ(ui().gameoverScoreText->text, "120");
    EXPECT_EQ(ui().gameoverBestScoreText->text, "300");
    EXPECT_EQ(ui().gameoverCoinsText->text, "37");
    EXPECT_TRUE(shown(offer().saveMePopUp));
    EXPECT_EQ(offer().saveCoinText->text, "200");
    EXPECT_EQ(otherLoopClip(), "");
}

TEST_F(GamePlayUITest, EndOfRunMissionsUnlockOnlyLockedKeys) {
    struct Case {
        int coins;
        int score;
        const char* preset;  // value of "Mission0" before the run ends; null: no key
        std::vector<std::string> states;  // "Mission0", "Mission1", "Mission4" afterwards
        bool achieved;
    };
    // Mission0 needs 500 coins, Mission4 1000 coins and Mission1 a score of 10000; the rows sit on
    // and just below the limits. A key that is already Unlocked or Completed is neither rewritten
    // nor counted as an achievement, so a finished mission does not fall back to Unlocked.
    const Case cases[] = {
        {499, 9999, "locked", {"locked", "locked", "locked"}, false},
        {500, 0, "locked", {"Unlocked", "locked", "locked"}, true},
        {1000, 0, "locked", {"Unlocked", "locked", "Unlocked"}, true},
        {0, 10000, "locked", {"locked", "Unlocked", "locked"}, true},
        {600, 0, "Unlocked", {"Unlocked", "locked", "locked"}, false},
        {600, 0, "Completed", {"Completed", "locked", "locked"}, false},
        {500, 0, nullptr, {"Unlocked", "locked", "locked"}, true},  // a missing key reads "locked"
    };
    for (const Case& c : cases) {
        // Preferences and the achievement flag outlast a case, so each case sets them again before
        // its run ends.
        for (const char* key : {"Mission0", "Mission1", "Mission4"}) engine::prefs().setString(key, "locked");
        if (c.preset)
            engine::prefs().setString("Mission0", c.preset);
        else
            engine::prefs().deleteKey("Mission0");
        manager().missionCompleteCheck = false;
        ui().coinsCollected = c.coins;
        // The added 4 cancels the score's offset, so the runner's position yields exactly the
        // wanted score; the assertion below guards that before the missions are judged.
        runner->transform().setPosition({0, 0, static_cast<float>(c.score) + 4});
        frames(1);
        ASSERT_EQ(ui().score, c.score);
        ui().ShowGameOverPopup();
        EXPECT_EQ(engine::prefs().getString("Mission0"), c.states[0]) << c.coins << "/" << c.score;
        EXPECT_EQ(engine::prefs().getString("Mission1"), c.states[1]) << c.coins << "/" << c.score;
        EXPECT_EQ(engine::prefs().getString("Mission4"), c.states[2]) << c.coins << "/" << c.score;
        EXPECT_EQ(manager().missionCompleteCheck, c.achieved) << c.coins << "/" << c.score;
    }
}

// --- daily challenge panel ---

TEST_F(GamePlayUITest, DailyPanelHides2_5sAfterTheFirstLetter) {
    ui().DailyChallengePanelShow();
    seconds(1.0f);
    // A second letter does not extend the time. Counted from the first, the panel is still up at
    // 2.45 s and gone at 2.55; a restarted timer would have kept it until 3.5.
    ui().DailyChallengePanelShow();
    seconds(1.45f);
    EXPECT_TRUE(shown(ui().dailyChalangePannel));
    seconds(0.1f);
    EXPECT_FALSE(shown(ui().dailyChalangePannel));
}

// --- the content's wiring ---

TEST_F(GamePlayUITest, HudButtonsReachTheirHandlers) {
    startRun();
    // Clicks go through the button's own event instead of calling the handler, so a button that
    // the content left unconnected fails here. A failed assertion inside the lambda leaves just
    // the lambda, and the test goes on.
    auto click = [](GameObject* button) {
        ASSERT_NE(button, nullptr);
        button->getComponent<engine::ui::Button>()->onClick.invoke();
    };
    click(ui().pauseButton);
    EXPECT_TRUE(shown(ui().pausePopup));
    click(&ui().pausePopup->transform().find("Frame/Card/resumeButtonClicked")->gameObject());
    EXPECT_FALSE(shown(ui().pausePopup));

    crash();
    stats().CoinsCount(1000);
    click(offer().saveMeBtn);
    // The first revive costs 200, taken from the balance of 1000.
    EXPECT_EQ(stats().CoinsCount(), 800);
    EXPECT_FALSE(shown(offer().saveMePopUp));
}

class PauseKeyTest : public HudFixture {
protected:
    // The key counts as pressed and held for a single frame; the reset then clears it, so later
    // frames do not see it as still down.
    void press(engine::Key key) {
        engine::InputFrame frame;
        frame.keys.down.set(static_cast<size_t>(key));
        frame.keys.held.set(static_cast<size_t>(key));
        engine::Input::setFrame(frame);
        frames(1);
        engine::Input::reset();
    }
    void pressPause() { press(engine::Key::Escape); }
};

TEST_F(PauseKeyTest, OpensAndClosesThePausePopup) {
    pressPause();  // the pause button is hidden during the count-down
    EXPECT_FALSE(shown(ui().pausePopup));
    startRun();
    pressPause();
    EXPECT_TRUE(shown(ui().pausePopup));
    seconds(0.5f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    pressPause();
    EXPECT_FALSE(shown(ui().pausePopup));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The popups after a crash cover the pause button, so the key does nothing there.
TEST_F(PauseKeyTest, DoesNothingOverTheReviveOfferOrTheGameOverPopup) {
    startRun();
    crash();
    pressPause();
    EXPECT_FALSE(shown(ui().pausePopup));
    // Six seconds is longer than the offer lasts, so the game-over popup has replaced it. Both
    // stages are tried because each is a different popup over the same hidden pause.
    seconds(6.0f);  // the offer runs out
    ASSERT_TRUE(shown(offer().gameOverPopUp));
    pressPause();
    EXPECT_FALSE(shown(ui().pausePopup));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// A second press while the popup still grows resumes for good: the pending pause is
// called off instead of stopping time behind a closed popup.
TEST_F(PauseKeyTest, ASecondPressWhileThePauseIsPendingResumes) {
    startRun();
    pressPause();
    frames(5);
    pressPause();
    // One second is well past the roughly 0.3 s after which a pause stops time, so a pending one
    // that survived the resume would have struck by now.
    seconds(1.0f);
    EXPECT_FALSE(shown(ui().pausePopup));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Jumps and turns by key wait for the resume, also while the popup still grows.
TEST_F(PauseKeyTest, GameplayKeysDoNothingWhilePaused) {
    startRun();
    pressPause();
    // This press comes while time still runs, so a check of the time scale alone would let it
    // through. The next one comes after the freeze.
    press(engine::Key::Up);
    seconds(0.5f);
    press(engine::Key::Right);
    EXPECT_EQ(SwipeControl::CurrentMode, -1);
    pressPause();
    // The same key arms the turn once the popup is closed, which shows that the pause was what
    // held it back.
    press(engine::Key::Right);
    EXPECT_EQ(SwipeControl::CurrentMode, SwipeControl::MODE_RIGHT);
}

// The app leaving the front pauses as the pause button would, and at once: no frame may
// move the runner while the page is hidden or the window minimised.
class LeavingTheFrontTest : public PauseKeyTest {
protected:
    // Posts the change and delivers it without running a frame, so the checks that follow see what
    // the notice did by itself.
    void report(bool inFront) {
        if (inFront) engine::Host::postForeground();
        else engine::Host::postBackground();
        engine::Host::deliver();
    }
};

TEST_F(LeavingTheFrontTest, PausesARunAtOnceAndStaysPausedOnTheReturn) {
    report(false);  // during the count-down there is nothing to pause
    report(true);
    EXPECT_FALSE(shown(ui().pausePopup));
    startRun();
    report(false);
    const float gameTime = engine::Time::time();
    EXPECT_TRUE(shown(ui().pausePopup));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Full size straight away: the growth needs frames, and none may pass before time stops.
    EXPECT_EQ(ui().pausePopup->transform().localScale(), Vec3(1.0f));
    frames(30);
    EXPECT_EQ(engine::Time::time(), gameTime);
    // Coming back does not resume the run; the player has to do so, here with the pause key.
    report(true);
    frames(30);
    EXPECT_TRUE(shown(ui().pausePopup));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    pressPause();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LeavingTheFrontTest, LeavesTheReviveOfferTheGameOverAndAnOpenPauseAlone) {
    startRun();
    pressPause();
    frames(5);  // still growing
    report(false);
    EXPECT_TRUE(shown(ui().pausePopup));  // not closed by a second pause
    report(true);
    // This press closes the popup and lets time run again, which the offer needs to run out
    // further down.
    pressPause();
    crash();
    report(false);
    EXPECT_FALSE(shown(ui().pausePopup));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    report(true);
    seconds(6.0f);
    ASSERT_TRUE(shown(offer().gameOverPopUp));
    report(false);
    EXPECT_FALSE(shown(ui().pausePopup));
}

}  // namespace
}  // namespace hud_test
