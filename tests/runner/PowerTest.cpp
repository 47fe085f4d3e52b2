/*
 * Checks how long the powers last, what they show meanwhile and what their end puts back. The
 * tests call the power manager directly, step the fixture's world in frames of 1/60 s, then read
 * the manager's flags, the HUD bars and the runner's clips. The runner is never sent along the
 * track, so no pickup piece takes part.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/runner/RunnerFixture.h"

namespace runner_test {
namespace {

using runner_test::PrintTo;

enum class Power { Magnet, ScoreBooster, Shield };

class Powers : public RunnerFixture {
protected:
    void pickUp(Power power) {
        if (power == Power::Magnet) powers->EnableMagnet();
        if (power == Power::ScoreBooster) powers->EnableScoreBooster();
        if (power == Power::Shield) powers->EnableShield();
    }
};

struct PowerCase {
    const char* name;
    Power power;
    // A pointer to member lets one test body read a different flag of the manager for each row.
    bool PlayerPowerManager::*flag;
    float duration;
};

class PowerTiming : public Powers, public testing::WithParamInterface<PowerCase> {};

TEST_P(PowerTiming, LastsItsDurationFromTheLatestPickup) {
    const PowerCase& c = GetParam();
    pickUp(c.power);
    EXPECT_TRUE(powers->*c.flag);
    // The second pickup comes two seconds before the first runs out. For the magnet that is at 8
    // s; 9.9 s later it must still be on, though a timer left from the first pickup would have
    // ended it at 10 s.
    seconds(c.duration - 2);
    pickUp(c.power);
    seconds(c.duration - 0.1f);
    EXPECT_TRUE(powers->*c.flag);
    seconds(0.2f);
    EXPECT_FALSE(powers->*c.flag);
}

INSTANTIATE_TEST_SUITE_P(
    Runner, PowerTiming,
    testing::Values(
        PowerCase{"Magnet", Power::Magnet, &PlayerPowerManager::isMagnetEnabled, kMagnetSeconds},
        PowerCase{"ScoreBooster", Power::ScoreBooster, &PlayerPowerManager::isScoreBoostEnabled,
                  kBoosterSeconds},
        PowerCase{"Shield", Power::Shield, &PlayerPowerManager::isShieldEnable, kShieldSeconds}),
    [](const auto& info) { return std::string(info.param.name); });

struct BarCase {
    const char* name;
    Power power;
    float duration;
    bool magnet;
};

class PowerBar : public Powers, public testing::WithParamInterface<BarCase> {
protected:
    // The fixture has bars for the magnet and the booster only, so one bool picks the bar and the
    // shield has no row.
    GameObject* group() const { return GetParam().magnet ? magnetGroup : boosterGroup; }
    engine::ui::Image* bar() const { return GetParam().magnet ? magnetBar : boosterBar; }
};

TEST_P(PowerBar, DrainsOverTheDurationAndRefillsOnAPickup) {
    const BarCase& c = GetParam();
    EXPECT_FALSE(group()->activeSelf());
    // A partly drained bar makes sure the 1.0 below comes from the pickup, and within the call, as
    // no frame runs between.
    bar()->fillAmount = 0.3f;
    pickUp(c.power);
    EXPECT_EQ(bar()->fillAmount, 1.0f);
    frames(1);
    EXPECT_TRUE(group()->activeSelf());
    seconds(c.duration / 2);
    EXPECT_NEAR(bar()->fillAmount, 0.5f, 0.02f);
    pickUp(c.power);
    EXPECT_EQ(bar()->fillAmount, 1.0f);
    seconds(c.duration + 0.1f);
    EXPECT_FALSE(group()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Runner, PowerBar,
                         testing::Values(BarCase{"Magnet", Power::Magnet, kMagnetSeconds, true},
                                         BarCase{"ScoreBooster", Power::ScoreBooster,
                                                 kBoosterSeconds, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Powers, MagnetShowsItsEffectAndRunsWhileOn) {
    powers->EnableMagnet();
    EXPECT_TRUE(magnetEffect->activeSelf());
    EXPECT_TRUE(playing("Run_d1"));
    seconds(kMagnetSeconds + 0.1f);
    EXPECT_FALSE(magnetEffect->activeSelf());
}

TEST_F(Powers, MagnetEndLetsTheNextPowerUpBePlaced) {
    // The half second puts the magnet's end at 10.5 s, apart from the generator's tick. The flag
    // is set at 10.2 s and read at 10.6 s, so only the magnet's end can have cleared it.
    seconds(0.5f);
    powers->EnableMagnet();
    seconds(kMagnetSeconds - 0.3f);  // past the generator's own 10-s tick
    generator->isPowerOnScreen = true;
    seconds(0.4f);
    EXPECT_FALSE(powers->isMagnetEnabled);
    EXPECT_FALSE(generator->isPowerOnScreen);
}

TEST_F(Powers, OnlyTheMagnetBarShowsWhileBothAreOn) {
    powers->EnableMagnet();
    seconds(5);
    powers->EnableScoreBooster();  // on until second 11, past the magnet's 10
    seconds(4);
    EXPECT_TRUE(magnetGroup->activeSelf());
    EXPECT_FALSE(boosterGroup->activeSelf());
    // Four seconds into the boost its hidden bar is still full: it starts to drain only once the
    // magnet's bar has gone.
    EXPECT_EQ(boosterBar->fillAmount, 1.0f);
    seconds(1.5f);
    EXPECT_FALSE(magnetGroup->activeSelf());
    EXPECT_TRUE(boosterGroup->activeSelf());
    EXPECT_LT(boosterBar->fillAmount, 1.0f);
    // The booster's own timer ends it with its bar far from empty.
    seconds(0.7f);
    EXPECT_FALSE(powers->isScoreBoostEnabled);
    EXPECT_FALSE(boosterGroup->activeSelf());
}

TEST_F(Powers, TimersStandStillWhileTimeIsFrozen) {
    powers->EnableShield();
    engine::Time::setTimeScale(0);
    // Frames still run here, but scaled time stands still, so the shield needs its full five
    // seconds afterwards.
    seconds(kShieldSeconds * 2);
    EXPECT_TRUE(powers->isShieldEnable);
    engine::Time::setTimeScale(1);
    seconds(kShieldSeconds);
    EXPECT_FALSE(powers->isShieldEnable);
}

TEST_F(Powers, RunClipRestoreOnlyWhilePlaying) {
    SoundManager& sound = *SoundManager::instance();
    sound.otherloop->setClip(sound.footSound);
    for (GameState state : {GameState::None, GameState::GameOver}) {
        GameManager::gameState = state;
        // Set again on each pass, so that a reset outside Playing would show as a cleared roll.
        motor->isRolling = true;
        powers->resetRunAnim();
        EXPECT_TRUE(motor->isRolling);
        EXPECT_TRUE(playing("Idle"));
        EXPECT_FALSE(sound.otherloop->isPlaying());
    }
    GameManager::gameState = GameState::Playing;
    powers->resetRunAnim();
    EXPECT_FALSE(motor->isRolling);
    EXPECT_TRUE(playing("Run_d1"));
    EXPECT_TRUE(sound.otherloop->isPlaying());
}

}  // namespace
}  // namespace runner_test
