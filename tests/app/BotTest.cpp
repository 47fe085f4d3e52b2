#include <gtest/gtest.h>

#include "tests/app/BotFixture.h"

namespace bot_test {
namespace {

class BotPlays : public BotFixture {};

// Roll under the hurdle, jump the spikes, pass the wagon, take the coins, jump the hole
// and turn right at the bend: all of it on the keys alone.
TEST_F(BotPlays, RunsTheFixtureTrackThroughTheBend) {
    startRun();
    const bool along = stepUntil(12, [this] { return crashed() || runnerAt().x > 100; });
    ASSERT_TRUE(along);
    EXPECT_TRUE(playing());
    EXPECT_NEAR(yaw(), 90, 1);
    EXPECT_GE(GamePlayUI::instance->coinsCollected, kCoins - 1);
}

// The fixture's road ends in the air: running off it crashes onto the ground below.
TEST_F(BotPlays, PaysForARevivedRunWhenItHasTheCoins) {
    stats().CoinsCount(1000);
    startRun();
    ASSERT_TRUE(stepUntil(20, [this] { return crashed(); }));
    const int balance = stats().CoinsCount();
    ASSERT_TRUE(stepUntil(4, [this] { return playing(); }));
    EXPECT_EQ(stats().CoinsCount(), balance - 200);
    EXPECT_NEAR(runnerAt().z, kCheckpointZ + 0.5f, 1.0f);
    // Back on the road from the checkpoint, and through the hurdle again.
    ASSERT_TRUE(stepUntil(3, [this] { return crashed() || runnerAt().z > kHurdleZ + 10; }));
    EXPECT_TRUE(playing());
}

TEST_F(BotPlays, LetsTheOfferRunOutAndRestartsWhenItCannotPay) {
    startRun();
    ASSERT_TRUE(stepUntil(20, [this] { return crashed(); }));
    const GamePlayUI* crashedRun = GamePlayUI::instance;
    ASSERT_TRUE(stepUntil(10, [&] { return GamePlayUI::instance != crashedRun; }));
    EXPECT_EQ(stats().CoinsCount(), kCoins);
    startRun();
    EXPECT_LT(runnerAt().z, 5);
}

}  // namespace
}  // namespace bot_test
