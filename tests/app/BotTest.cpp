// The bot playing the fixture game on the keys and the mouse alone.
#include <gtest/gtest.h>

#include <vector>

#include "tests/app/BotFixture.h"

namespace bot_test {
namespace {

class BotPlays : public BotFixture {};

// Roll under the hurdle, jump the spikes, pass the wagon, take the coins, jump the hole,
// turn right at the first corner and left again at the second, which needs the turn
// armed anew after the first corner has cleared it.
TEST_F(BotPlays, RunsTheTrackThroughHazardsAndBothCorners) {
    startRun();
    ASSERT_TRUE(stepUntil(14, [this] { return crashed() || runnerAt().z > kCrossZ1 + 60; }));
    EXPECT_TRUE(playing());
    EXPECT_NEAR(runnerAt().x, kExitX, 4.0f);
    EXPECT_NEAR(yaw(), 0, 1);
    EXPECT_GE(GamePlayUI::instance->coinsCollected, kCoins - 1);
}

TEST_F(BotPlays, PaysForARevivedRunWhenItHasTheCoins) {
    stats().CoinsCount(1000);
    startRun();
    ASSERT_TRUE(stepUntil(1, [this] { return runnerAt().z > kCheckpointZ + 2; }));
    placeNearTheEnd();
    ASSERT_TRUE(stepUntil(3, [this] { return crashed(); }));
    ASSERT_TRUE(stepUntil(3, [this] { return playing(); }));
    EXPECT_EQ(stats().CoinsCount(), 800);
    EXPECT_NEAR(runnerAt().z, kCheckpointZ + 0.5f, 1.0f);
    // Back on the road from the checkpoint, and under the hurdle again.
    ASSERT_TRUE(stepUntil(3, [this] { return crashed() || runnerAt().z > kHurdleZ + 10; }));
    EXPECT_TRUE(playing());
}

TEST_F(BotPlays, LetsTheOfferRunOutAndRestartsWhenItCannotPay) {
    startRun();
    placeNearTheEnd();
    ASSERT_TRUE(stepUntil(3, [this] { return crashed(); }));
    // Object ids never repeat, while a new run's HUD may reuse the old one's memory.
    const std::uint32_t crashedRun = GamePlayUI::instance->gameObject().id();
    ASSERT_TRUE(stepUntil(10, [&] {
        return GamePlayUI::instance && GamePlayUI::instance->gameObject().id() != crashedRun;
    }));
    EXPECT_EQ(stats().CoinsCount(), 0);
    startRun();
    EXPECT_LT(runnerAt().z, 5);
}

TEST(BotMenu, PressesPlayOnTheMainMenu) {
    BotWorld game(1, "MainMenu");
    for (int i = 0; i < 120 && !GamePlayUI::instance; ++i) game.step();
    EXPECT_NE(GamePlayUI::instance, nullptr);
}

// The same seed gives the same hands, frame by frame.
TEST(BotSeed, RepeatsItsInputExactly) {
    const auto play = [](std::uint64_t seed) {
        BotWorld game(seed);
        std::vector<engine::InputFrame> frames;
        for (int i = 0; i < static_cast<int>((kCountDown + 1.5f) / kFrame); ++i) frames.push_back(game.step());
        return frames;
    };
    const std::vector<engine::InputFrame> first = play(7);
    EXPECT_EQ(play(7), first);
}

}  // namespace
}  // namespace bot_test
