/*
 * Runs the player into obstacles, coins, power-ups, letters and track markers and checks what each
 * contact does to the game state, the powers, the sounds and the saved preferences. Most tests
 * place the runner a few units ahead of a thing with runFrom and step the world until it has
 * passed. Others hand a collider straight to the trigger handler, which skips the movement and
 * tests the rule alone. Parameterised cases cover rules that differ only by obstacle, power or
 * mission.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/RigidBody.h"
#include "runner/OnCollisionWithPlayer.h"
#include "tests/runner/RunnerFixture.h"

namespace runner_test {
namespace {

using runner_test::PrintTo;

class Contacts : public RunnerFixture {
protected:
    bool crashed() const { return GameManager::gameState == GameState::GameOver; }
    // The object must exist and carry a collider, since both pointers are followed unchecked.
    engine::Collider& collider(const char* name) { return *world.find(name)->getComponent<engine::Collider>(); }
    GameObject& letter(const std::string& name, const Vec3& at) {
        GameObject& o = box(name, at, {1, 1, 1}, true).gameObject();
        o.addComponent<OnCollisionWithPlayer>();
        return o;
    }
};

// What the runner does as it sets off `before` units ahead of an obstacle.
enum class Act { Run, Jump, Roll, Shield };

struct ObstacleCase {
    const char* name;
    float obstacleZ;
    // Distance to the obstacle at the start. At 50 units/s it also sets the time between the act
    // and the contact: 35 units give 0.7 s.
    float before;
    Act act;
    float shieldAgo;  // seconds since a shield was picked up, standing; negative: none
    bool crashes;
};

// One table covers hurdles and traps, so that a change to one rule shows up beside its
// counterpart.
class ObstacleRules : public Contacts, public testing::WithParamInterface<ObstacleCase> {};

TEST_P(ObstacleRules, DecideWhetherTheRunEnds) {
    const ObstacleCase& c = GetParam();
    // The shield is picked up and aged before the run starts, so its remaining time is set apart
    // from the distance run. Zero would mean a shield picked up just now, which is why a negative
    // value stands for none.
    if (c.shieldAgo >= 0) {
        powers->EnableShield();
        seconds(c.shieldAgo);
    }
    runFrom(c.obstacleZ - c.before);
    // Swipes come after runFrom because the motor has to be in a running game to obey them.
    if (c.act == Act::Jump) motor->UpSwiped();
    if (c.act == Act::Roll) motor->DownSwiped();
    if (c.act == Act::Shield) powers->EnableShield();
    // Long enough to run 3 units past the obstacle at 50 units/s: from 45 units away that is 48 /
    // 50 = 0.96 s.
    seconds((c.before + 3) / 50);
    EXPECT_EQ(crashed(), c.crashes);
    EXPECT_EQ(playing("DeathOne_d1"), c.crashes);
}

// A roll passes a hurdle and a jump passes a trap, while a shield helps only against the hurdle.
// The distances pick the moment of contact: 35 units take 0.7 s, inside the 0.8 s roll, and 45
// take 0.9 s, after it. A jump lasts about 0.67 s, so a trap 40 units off is reached at 0.8 s,
// back on the ground.
INSTANTIATE_TEST_SUITE_P(
    Runner, ObstacleRules,
    testing::Values(ObstacleCase{"HurdleStanding", kHurdleZ, 3, Act::Run, -1, true},
                    ObstacleCase{"HurdleJumping", kHurdleZ, 3, Act::Jump, -1, true},
                    ObstacleCase{"HurdleRolling", kHurdleZ, 3, Act::Roll, -1, false},
                    // The roll protects until the run clip returns 0.8 s after the swipe.
                    ObstacleCase{"HurdleLateInTheRoll", kHurdleZ, 35, Act::Roll, -1, false},
                    ObstacleCase{"HurdleAfterTheRoll", kHurdleZ, 45, Act::Roll, -1, true},
                    ObstacleCase{"HurdleShielded", kHurdleZ, 3, Act::Shield, -1, false},
                    ObstacleCase{"HurdleShieldNearlyOver", kHurdleZ, 2, Act::Run, kShieldSeconds - 0.2f, false},
                    ObstacleCase{"HurdleShieldOver", kHurdleZ, 2, Act::Run, kShieldSeconds + 0.1f, true},
                    ObstacleCase{"TrapStanding", kTrapZ, 3, Act::Run, -1, true},
                    ObstacleCase{"TrapJumping", kTrapZ, 3, Act::Jump, -1, false},
                    ObstacleCase{"TrapRolling", kTrapZ, 3, Act::Roll, -1, true},
                    ObstacleCase{"TrapShielded", kTrapZ, 3, Act::Shield, -1, true},
                    // Landed before the trap: the run clip is back.
                    ObstacleCase{"TrapAfterTheJump", kTrapZ, 40, Act::Jump, -1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, HurdleCrashEndsTheRunAndSavesIt) {
    GameManager::bestScore = 100;
    GameManager::totalCoin = 40;
    runFrom(kHurdleZ - 3);
    // 15 frames are 0.25 s, or 12.5 units at full speed, far more than the 3 units to the hurdle.
    frames(15);
    ASSERT_TRUE(crashed());
    const int score = hud->score;
    // The checks below need a run that beats the old best of 100, so this guards their premise.
    EXPECT_GT(score, 100);
    EXPECT_FALSE(followCamera->enabled());
    // The popup shows the best as it stood before this run; the store has the new one.
    EXPECT_EQ(bestScoreText->text, "100");
    EXPECT_EQ(GameManager::bestScore, score);
    EXPECT_EQ(engine::prefs().getInt("BestScore"), score);
    EXPECT_EQ(engine::prefs().getInt("TotalCoins"), 40);
    SoundManager& sound = *SoundManager::instance();
    EXPECT_EQ(sound.bgmLoop->clip(), sound.BGM_GAMEOVER);
    EXPECT_EQ(sound.bgmLoop->volume(), 1.0f);
    // Exactly one death sound, though the runner still touches the hurdle in the frames after the
    // crash.
    EXPECT_EQ(played("death_boy"), 1u);
    // The runner stands still from here on.
    const Vec3 at = position();
    frames(10);
    EXPECT_EQ(position(), at);
}

TEST_F(Contacts, CrashKeepsAHigherBestScore) {
    // 300 is more than this short run can score, so the crash must keep it and still write it to
    // the store.
    GameManager::bestScore = 300;
    runFrom(kHurdleZ - 3);
    frames(15);
    ASSERT_TRUE(crashed());
    EXPECT_EQ(GameManager::bestScore, 300);
    EXPECT_EQ(engine::prefs().getInt("BestScore"), 300);
}

TEST_F(Contacts, FallingOntoTheGroundEndsTheRunEvenShielded) {
    runFrom(kPlatformEndZ - 3);
    powers->EnableShield();
    // Waits for the fall for up to 180 frames, or 3 s, and stops at the crash. The cap keeps a
    // runner that never lands from hanging the test.
    for (int i = 0; i < 180 && !crashed(); ++i) frames(1);
    ASSERT_TRUE(crashed());
    EXPECT_NE(runner->getComponent<engine::RigidBody>(), nullptr);
    EXPECT_TRUE(playing("DeathOne_d1"));
}

TEST_F(Contacts, ContactsAfterACrashChangeNothing) {
    runFrom(kHurdleZ - 3);
    frames(15);
    ASSERT_TRUE(crashed());
    // The runner has stopped and would touch nothing new, so the handler is called directly. Each
    // of these contacts would have an effect in a running game.
    contacts->onTriggerEnter(collider("Coin0"));
    contacts->onTriggerEnter(collider("Magnet"));
    contacts->onTriggerEnter(collider("Hurdle"));
    frames(1);
    EXPECT_TRUE(world.find("Coin0"));
    EXPECT_TRUE(world.find("Magnet"));
    EXPECT_FALSE(powers->isMagnetEnabled);
    EXPECT_EQ(hud->coinsCollected, 0);
    EXPECT_EQ(played("death_boy"), 1u);
}

class CoinValue : public Contacts, public testing::WithParamInterface<bool> {};

TEST_P(CoinValue, CountsTwiceWithTheScoreBooster) {
    const bool boosted = GetParam();
    if (boosted) powers->EnableScoreBooster();
    // Only the change in the balance is compared, so coins held before the run do not matter.
    const int balance = manager().gamestats->CoinsCount();
    runFrom(kCoinZ - 3);
    // 12 frames cover 10 units, enough to sweep up the row of three coins that starts 3 units
    // ahead. Boosted, they count 3 * 2 = 6.
    frames(12);
    const int each = boosted ? 2 : 1;
    EXPECT_EQ(hud->coinsCollected, 3 * each);
    EXPECT_EQ(manager().gamestats->CoinsCount() - balance, 3 * each);
}

INSTANTIATE_TEST_SUITE_P(Runner, CoinValue, testing::Bool(),
                         [](const auto& info) { return info.param ? "Boosted" : "Plain"; });

TEST_F(Contacts, CoinIsSwitchedOffWithASparkleAndASound) {
    GameObject* coin = world.find("Coin0");
    contacts->onTriggerEnter(*coin->getComponent<engine::Collider>());
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_TRUE(coinSparkle->activeSelf());
    EXPECT_EQ(played("coins"), 1u);
    EXPECT_EQ(hud->coinsCollected, 1);
    // The sparkle switches itself off again within four frames, about 0.07 s.
    frames(4);
    EXPECT_FALSE(coinSparkle->activeSelf());
}

struct PickupCase {
    const char* name;
    float z;
    // A pointer to member lets one test body read a different power flag for each case.
    bool PlayerPowerManager::*flag;
    const char* sound;
    bool flash;
};

class Pickups : public Contacts, public testing::WithParamInterface<PickupCase> {};

TEST_P(Pickups, StartTheirPowerAndGo) {
    const PickupCase& c = GetParam();
    runFrom(c.z - 3);
    // 8 frames cover about 6.7 units, so the runner is past the pickup placed 3 units ahead.
    frames(8);
    EXPECT_TRUE(powers->*c.flag);
    EXPECT_EQ(world.find(c.name), nullptr);
    EXPECT_EQ(played(c.sound), 1u);
    EXPECT_EQ(pickupFlash->activeSelf(), c.flash);
}

// The shield differs from the other two: it plays the coin sound and shows no flash.
INSTANTIATE_TEST_SUITE_P(
    Runner, Pickups,
    testing::Values(PickupCase{"Magnet", kMagnetZ, &PlayerPowerManager::isMagnetEnabled, "power_up_pick", true},
                    PickupCase{"Booster", kBoosterZ, &PlayerPowerManager::isScoreBoostEnabled, "power_up_pick", true},
                    PickupCase{"Shield", kShieldZ, &PlayerPowerManager::isShieldEnable, "coins", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct MissionCase {
    const char* name;
    const char* tag;
    int GameManager::*counter;
    const char* key;
    int goal;
    bool keySaved;  // false: the key is missing (as after a reset), which reads "locked"
};

class PickupMissions : public Contacts, public testing::WithParamInterface<MissionCase> {};

TEST_P(PickupMissions, UnlockAtTheGoalAndStopCounting) {
    const MissionCase& c = GetParam();
    play();
    // The counter keeps what earlier runs of this session picked up.
    manager().*c.counter = c.goal - 2;
    if (!c.keySaved) engine::prefs().deleteKey(c.key);
    // Makes a fresh pickup for each call and gives it to the handler. It lies at x = 30, off the
    // track, so the runner cannot touch it and count it twice.
    auto pick = [&](int i) {
        contacts->onTriggerEnter(box(std::string(c.tag) + std::to_string(i), {30, 1, 0}, {1, 1, 1}, true, c.tag));
    };
    // With a goal of 5 the counter starts at 3. The first pick makes it 4 and the mission stays
    // locked, the second reaches 5 and unlocks it, and the third must leave it at 5.
    pick(0);
    EXPECT_EQ(GameManager::missionState(c.key), "locked");
    EXPECT_EQ(manager().*c.counter, c.goal - 1);
    EXPECT_FALSE(manager().missionCompleteCheck);
    pick(1);
    EXPECT_EQ(engine::prefs().getString(c.key), "Unlocked");
    EXPECT_TRUE(manager().missionCompleteCheck);
    pick(2);
    EXPECT_EQ(manager().*c.counter, c.goal);
}

INSTANTIATE_TEST_SUITE_P(
    Runner, PickupMissions,
    testing::Values(MissionCase{"FifthMagnet", "MagnetPower", &GameManager::missionThreeCounter, "Mission2", 5, true},
                    MissionCase{"ThirdBooster", "BoostPower", &GameManager::missionFourCounter, "Mission3", 3, true},
                    MissionCase{"FifthMagnetNoKey", "MagnetPower", &GameManager::missionThreeCounter, "Mission2", 5,
                                false},
                    MissionCase{"ThirdBoosterNoKey", "BoostPower", &GameManager::missionFourCounter, "Mission3", 3,
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, MissionAlreadyDoneIsNotCounted) {
    // Completed comes after Unlocked, so a further pickup must neither count nor set the mission
    // back.
    engine::prefs().setString("Mission2", "Completed");
    play();
    contacts->onTriggerEnter(collider("Magnet"));
    EXPECT_EQ(manager().missionThreeCounter, 0);
    EXPECT_EQ(engine::prefs().getString("Mission2"), "Completed");
}

TEST_F(Contacts, CheckpointIsTheLastStartColliderTouched) {
    // Before any start collider is touched the checkpoint is the origin.
    EXPECT_EQ(contacts->posPlayer, Vec3(0.0f));
    runFrom(kCheckpointZ - 3);
    frames(8);
    EXPECT_EQ(contacts->posPlayer, kCheckpoint);
    EXPECT_EQ(PlayerCollisionDetector::Instance(), contacts);
}

TEST_F(Contacts, BendOpensItsTwoSidePieces) {
    runFrom(kBendZ - 3);
    frames(8);
    EXPECT_TRUE(sidePieces[0]->activeSelf());
    EXPECT_TRUE(sidePieces[1]->activeSelf());
    EXPECT_FALSE(world.find("FarPiece"));
}

TEST_F(Contacts, LetterIsCollectedByTheRunnerOnly) {
    GameObject& panel = world.createObject("DailyChallengePanel");
    // The panel starts hidden, so finding it active at the end proves that the letter opened it.
    panel.setActive(false);
    hud->dailyChalangePannel = &panel;
    // A Ref turns false once its object is destroyed, where a plain pointer would be left
    // dangling.
    engine::Ref<GameObject> onPath = &letter("2", {0, 1, kOpenZ + 5});
    // Beside the path only the coin catcher reaches it.
    engine::Ref<GameObject> beside = &letter("3", {2.5f, 1, kOpenZ + 5});
    engine::Ref<GameObject> misnamed = &letter("x", {0, 1, kOpenZ + 10});
    runFrom(kOpenZ);
    // 20 frames cover about 16.7 units, so the runner passes the letters at 5 and at 10. The one
    // named x is touched too but stays, because its name is no number.
    frames(20);
    EXPECT_FALSE(onPath);
    EXPECT_TRUE(beside);
    EXPECT_TRUE(misnamed);
    EXPECT_EQ(played("power_up_pick"), 1u);
    EXPECT_TRUE(pickupFlash->activeSelf());
    EXPECT_TRUE(panel.activeSelf());
}

}  // namespace
}  // namespace runner_test
