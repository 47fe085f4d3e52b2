/*
 * Checks how coins are pooled, spun, pulled in by a magnet and laid out along blocks or high in
 * the air. The Coins fixture builds one pool and gives it to the pooling manager; the magnet,
 * block and air line fixtures derive from it and add their own objects. Objects are made between
 * beginBuild and endBuild, and a frame runs before a test reads what their components did. Results
 * are read from the pool's list, from transforms or from component fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/track/TrackFixture.h"
#include "track/BlockScript.h"
#include "track/CoinScript.h"
#include "track/GenerateCoinsInBlock.h"
#include "track/ObjectPooling.h"

namespace track_test {
namespace {

using IT = ItemType;

// A coin as the game builds one: a trigger tagged "Coin" with a CoinScript and a
// rendered child.
engine::Prefab coinTemplate() {
    // The renderer pointer is set from the child made in the same call, so a coin refers to its
    // own model and not to one shared through the template.
    return {"Coin", [](GameObject& root) {
                root.setTag("Coin");
                auto& box = root.addComponent<engine::Collider>();
                box.isTrigger = true;
                box.setSize({2, 2, 2});
                GameObject& model = engine::World::current().createObject("Model", &root);
                model.addComponent<engine::MeshRenderer>(engine::meshes::box(), engine::Material{});
                root.addComponent<CoinScript>().coinRenderer = &model;
            }};
}

class Coins : public TrackFixture {
protected:
    // The template and the manager's coinPool are set before endBuild, so both are in place when
    // the first frame runs.
    Coins() {
        world.beginBuild();
        GameObject& poolObject = world.createObject("CoinPool");
        pool = &poolObject.addComponent<ObjectPooling>();
        pool->objectToPool = coinTemplate();
        world.createObject("ObjectPoolingManager").addComponent<ObjectPoolingManager>().coinPool = pool;
        world.endBuild();
        frames(1);
    }

    // Keeps the pool's list order and looks at each coin's own flag. Tests that index the result
    // rely on this order: coins appended later come later here.
    std::vector<GameObject*> shownCoins() const {
        std::vector<GameObject*> out;
        for (GameObject* c : pool->objectArrayList)
            if (c->activeSelf()) out.push_back(c);
        return out;
    }
    // Makes a coin outside the pool, unrotated, so it does not show up in shownCoins.
    GameObject& coinAt(const Vec3& at) {
        GameObject& coin = world.instantiate(coinTemplate(), at, {1, 0, 0, 0});
        frames(1);
        return coin;
    }

    ObjectPooling* pool = nullptr;
};

TEST_F(Coins, PoolHandsOutTheFirstHiddenAndGrowsUnderItsObjectWhenNoneIsFree) {
    // Showing a coin is what marks it as taken. Without setActive(true) the next GetObject could
    // hand out the same coin again and the list would not reach three.
    for (int i = 0; i < 3; ++i) pool->GetObject().setActive(true);
    ASSERT_EQ(pool->objectArrayList.size(), 3u);
    GameObject* second = pool->objectArrayList[1];
    second->setActive(false);
    // The first and third coins are still shown, so the one hidden in the middle is the only
    // candidate. Showing it again leaves none free, which forces the fourth to be made.
    EXPECT_EQ(&pool->GetObject(), second);
    second->setActive(true);
    GameObject& fourth = pool->GetObject();
    EXPECT_EQ(pool->objectArrayList.size(), 4u);
    EXPECT_EQ(&fourth, pool->objectArrayList.back());
    EXPECT_EQ(fourth.transform().parent(), &pool->transform());
    EXPECT_EQ(fourth.transform().position(), Vec3(0));
}

TEST_F(Coins, PoolCountsOnlyAnObjectsOwnStateAsFree) {
    GameObject& coin = pool->GetObject();
    coin.setActive(true);
    pool->gameObject().setActive(false);  // hidden through its parent only
    // The first coin is invisible here but its own flag is still on, so it counts as taken and the
    // pool has to make a second.
    EXPECT_NE(&pool->GetObject(), &coin);
    EXPECT_EQ(pool->objectArrayList.size(), 2u);
}

TEST_F(Coins, PoolNeverDestroysWhatItMade) {
    for (int i = 0; i < 5; ++i) pool->GetObject().setActive(true);
    for (GameObject* c : pool->objectArrayList) c->setActive(false);
    frames(10);
    for (GameObject* c : pool->objectArrayList) EXPECT_TRUE(world.isAlive(c->id()));
    // Asking for five again with five hidden coins must be served from the list, so its size stays
    // at 5.
    for (int i = 0; i < 5; ++i) pool->GetObject().setActive(true);
    EXPECT_EQ(pool->objectArrayList.size(), 5u);
}

TEST_F(Coins, CoinSpinsAboutItsUpAxisOnlyWhileShown) {
    GameObject& coin = coinAt({0, 2, 10});
    const Vec3 facing = coin.transform().forward();
    frames(30);
    const Vec3 turned = coin.transform().forward();
    // 30 frames, a step every other frame of 120..199 degrees per second.
    const float degrees = glm::degrees(std::acos(glm::clamp(glm::dot(facing, turned), -1.0f, 1.0f)));
    // Half a second at the slowest 120 degrees per second is 60 degrees, halved to 30 because a
    // step comes every other frame; the 0.9 leaves slack, giving 27. Even 199 degrees per second
    // gives about 50, well below the 180 where the angle from acos would fold back.
    EXPECT_GT(degrees, 0.5f * 120 * 0.5f * 0.9f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-4f);
    coin.setActive(false);
    // One frame passes after hiding before the facing is noted, so the comparison covers just the
    // 30 hidden frames that follow.
    frames(1);
    const Vec3 hidden = coin.transform().forward();
    frames(30);
    EXPECT_EQ(coin.transform().forward(), hidden);
}

class Magnet : public Coins {
protected:
    // The runner carries the controller and the powers, while the catching volume is a trigger on
    // a child object, so moving the runner carries it along. The magnet is left for each test to
    // switch on.
    Magnet() {
        world.beginBuild();
        runner = &world.createObject("Runner");
        runner->setTag("Player");
        runner->transform().setPosition({0, 0, 0});
        auto& controller = runner->addComponent<engine::CharacterController>();
        controller.detectCollisions = false;
        runner->addComponent<PlayerScript>();
        powers = &runner->addComponent<PlayerPowerManager>();
        collector = &world.createObject("CoinCollector", runner);
        collector->setTag("CoinCollector");
        auto& catchBox = collector->addComponent<engine::Collider>();
        catchBox.isTrigger = true;
        catchBox.setSize({4, 4, 4});
        world.endBuild();
        frames(1);
    }
    // Moves the runner so its catch volume sweeps over `at`.
    void catchAt(const Vec3& at) {
        // move takes a displacement, not a target, hence the subtraction. Stopping at z = 28 for a
        // coin at z = 30 leaves 2 units between them, less than the 3 that the half sizes of the
        // 4-unit and 2-unit boxes add up to.
        runner->getComponent<engine::CharacterController>()->move(at - runner->transform().position());
        frames(2);
    }

    GameObject* runner = nullptr;
    GameObject* collector = nullptr;
    PlayerPowerManager* powers = nullptr;
};

TEST_F(Magnet, CaughtCoinFliesToTheRunnerWithoutOvershooting) {
    powers->isMagnetEnabled = true;
    GameObject& coin = coinAt({0, 0, 30});
    catchAt({0, 0, 28});
    auto* script = coin.getComponent<CoinScript>();
    // The rest of the test means nothing if the coin was not caught, so this one stops it.
    ASSERT_TRUE(script->moveCoinTowardsPlayer);
    const float start = glm::length(coin.transform().position() - runner->transform().position());
    frames(12);
    const float after = glm::length(coin.transform().position() - runner->transform().position());
    // At most 50 units/s over the coin's every-other-frame steps.
    EXPECT_LT(after, start);
    EXPECT_GE(after, start - 50.0f * 12 * kFrame - 1e-3f);
    frames(60);
    // Exact equality is meant: a coin that stepped past the runner or circled around it would not
    // end on the same point.
    EXPECT_EQ(coin.transform().position(), runner->transform().position());
}

TEST_F(Magnet, CatchWithoutMagnetChangesNothing) {
    GameObject& coin = coinAt({0, 0, 30});
    catchAt({0, 0, 28});
    EXPECT_FALSE(coin.getComponent<CoinScript>()->moveCoinTowardsPlayer);
    frames(12);
    EXPECT_EQ(coin.transform().position(), Vec3(0, 0, 30));
}

TEST_F(Magnet, CaughtCoinOutOfSightWaitsUntilACameraSeesIt) {
    powers->isMagnetEnabled = true;
    // The catch happens while the camera faces away, so the coin is caught but must stay at z = 30
    // until the camera is turned back.
    camera->transform().setRotation(engine::eulerDegrees(0, 180, 0));  // looking away
    GameObject& coin = coinAt({0, 0, 30});
    catchAt({0, 0, 28});
    frames(12);
    EXPECT_EQ(coin.transform().position(), Vec3(0, 0, 30));
    camera->transform().setRotation(engine::eulerDegrees(0, 0, 0));
    frames(4);
    EXPECT_LT(coin.transform().position().z, 30.0f);
}

TEST_F(Magnet, HidingACaughtCoinClearsItsCatch) {
    powers->isMagnetEnabled = true;
    GameObject& coin = coinAt({0, 0, 30});
    catchAt({0, 0, 28});
    coin.setActive(false);
    // No frame runs between hiding and this check, so the catch has to be cleared by the hiding
    // itself.
    EXPECT_FALSE(coin.getComponent<CoinScript>()->moveCoinTowardsPlayer);
    // Moved far from the runner at z = 28 so that it cannot be caught afresh; any movement would
    // come from a catch left over.
    coin.transform().setPosition({0, 0, 60});
    coin.setActive(true);
    frames(12);
    EXPECT_EQ(coin.transform().position(), Vec3(0, 0, 60));
}

// Adds track blocks to the pool fixture. The lanes are filled in before the first frame because
// that frame may exchange them and lays the coins; the returned block therefore shows the lanes as
// they ended up.
class Blocks : public Coins {
protected:
    // A block at `at` with these lanes; both components run at its first frame.
    BlockScript& block(const Vec3& at, std::vector<IT> left, std::vector<IT> center, std::vector<IT> right) {
        world.beginBuild();
        GameObject& o = world.createObject("Block");
        o.transform().setPosition(at);
        auto& b = o.addComponent<BlockScript>();
        b.leftLaneItem = std::move(left);
        b.centerLaneItem = std::move(center);
        b.rightLaneItem = std::move(right);
        o.addComponent<GenerateCoinsInBlock>();
        world.endBuild();
        frames(1);
        return b;
    }
};

// A slot starts 20 units into the block plus 20 per slot before it, and the lanes lie 4 units
// apart. For the block at (10, 0, 100), lane 0 slot 0 is x = 10 - 4 = 6, z = 120, and lane 1 slot
// 3 is z = 100 + 20 + 60 = 180.
TEST_F(Blocks, SlotsBeginAtTheGapPlusWholeSlotsAlongEachLane) {
    BlockScript& b = block({10, 0, 100}, {}, {}, {});
    EXPECT_EQ(b.slotStart(0, 0), Vec3(6, 0, 120));
    EXPECT_EQ(b.slotStart(1, 3), Vec3(10, 0, 180));
    EXPECT_EQ(b.slotStart(2, 1), Vec3(14, 0, 140));
}

TEST_F(Blocks, HalfTheBlocksExchangeLeftAndRightButNeverTheCenter) {
    int exchanged = 0;
    for (int i = 0; i < 100; ++i) {
        BlockScript& b = block({0, 0, 0}, {IT::Train, IT::None}, {IT::SlantTrain}, {IT::None, IT::Barigade});
        // The left and right lists differ, so the left lane alone tells whether this block was
        // exchanged.
        const bool swapped = b.leftLaneItem == std::vector<IT>{IT::None, IT::Barigade};
        EXPECT_EQ(b.rightLaneItem, swapped ? (std::vector<IT>{IT::Train, IT::None})
                                           : (std::vector<IT>{IT::None, IT::Barigade}));
        EXPECT_EQ(b.centerLaneItem, std::vector<IT>{IT::SlantTrain});
        exchanged += swapped;
    }
    // An even chance over 100 blocks has a standard deviation of 5, so the tolerance is three
    // deviations.
    EXPECT_NEAR(exchanged, 50, 15);
}

TEST_F(Blocks, RowsOfThreeLieInFreeAndBarricadedSlotsOfTheExchangedLanes) {
    const std::vector<float> laneX{-4, 0, 4};
    int rows = 0;
    for (int i = 0; i < 60; ++i) {
        // No coin is hidden during this test, so the pool appends new ones and those from this
        // index on belong to the new block.
        const size_t before = shownCoins().size();
        BlockScript& b = block({0, 0, 1000.0f * static_cast<float>(i)}, {IT::Train, IT::None},
                               {IT::None, IT::SlantTrain}, {IT::Barigade, IT::Train});
        const auto shown = shownCoins();
        ASSERT_LE(shown.size() - before, 9u);  // slot 0: two lanes; slot 1: one lane
        // Read after the block's first frame, so these are the lanes after any exchange. Their
        // order matches laneX, which lets one index serve for both.
        const auto& lanes = std::vector<std::vector<IT>>{b.leftLaneItem, b.centerLaneItem, b.rightLaneItem};
        for (size_t k = before; k < shown.size(); ++k) {
            const Vec3 local = shown[k]->transform().position() - b.transform().position();
            // Slot 0 holds coins at 23, 29 and 35 and slot 1 at 43, 49 and 55, so 40 separates
            // them.
            const int slot = local.z < 40 ? 0 : 1;
            const int lane = static_cast<int>(std::find(laneX.begin(), laneX.end(), local.x) - laneX.begin());
            ASSERT_LT(lane, 3);
            const IT item = lanes[static_cast<size_t>(lane)][static_cast<size_t>(slot)];
            EXPECT_TRUE(item == IT::None || item == IT::Barigade);
            EXPECT_FLOAT_EQ(local.y, 3);
            // Takes off the slot start and the 3 units before the first coin: a coin at 49 in slot
            // 1 gives 49 - 40 - 3 = 6, the middle of its row.
            const float inRow = local.z - 20.0f * static_cast<float>(slot + 1) - 3;
            EXPECT_TRUE(inRow == 0 || inRow == 6 || inRow == 12) << inRow;
        }
        rows += static_cast<int>(shown.size() - before) / 3;
    }
    // Three rows on offer per block, each laid with even chance.
    EXPECT_NEAR(rows, 90, 25);
}

TEST_F(Blocks, RowsReuseCollectedCoins) {
    block({0, 0, 0}, {IT::None}, {IT::None}, {IT::None});
    for (GameObject* c : shownCoins()) c->setActive(false);
    const size_t made = pool->objectArrayList.size();
    block({0, 0, 500}, {IT::None}, {IT::None}, {IT::None});
    // Three free lanes of one slot hold at most 9 coins. With the first block's coins all hidden,
    // the second needs new ones only for what it lays beyond them, so the list cannot pass 9.
    EXPECT_LE(pool->objectArrayList.size(), std::max<size_t>(made, 9));
}

class AirLine : public Coins {
protected:
    // The count is set before the line object exists. The wait grows with it, 0.45 seconds for 25
    // coins, so that the whole line is out before a test looks.
    void lay(int count) {
        tuning->numberOfUpperCoins = count;
        world.beginBuild();
        GameObject& runner = world.createObject("Runner");
        runner.transform().setPosition({0, 0, 50});
        runner.addComponent<PlayerScript>();
        line = &world.createObject("UpperCoins").addComponent<UpperCoinsScript>();
        world.endBuild();
        frames(1);
        line->CreateJetpackCoins();
        seconds(0.01f * static_cast<float>(count) + 0.2f);
    }
    UpperCoinsScript* line = nullptr;
};

TEST_F(AirLine, NoCoinsAskedLaysNothing) {
    lay(0);
    EXPECT_TRUE(shownCoins().empty());
}

TEST_F(AirLine, RunsHighAheadOfTheRunnerSwitchingLaneEveryTenCoins) {
    lay(25);
    const auto coins = shownCoins();
    ASSERT_EQ(coins.size(), 25u);
    // The tenth coin is the first off the center, so it tells which side was picked.
    const float side = coins[9]->transform().position().x;
    EXPECT_TRUE(side == -4 || side == 4);
    for (size_t k = 0; k < coins.size(); ++k) {
        const Vec3 p = coins[k]->transform().position();
        const int count = static_cast<int>(k) + 1;
        // Coins 1 to 9 lie in the center, 10 to 19 on the picked side and 20 to 25 in the center
        // again. With the runner at z = 50, the first coin is at 156 and the last at 300.
        EXPECT_FLOAT_EQ(p.x, count < 10 || count >= 20 ? 0.0f : side) << count;
        EXPECT_FLOAT_EQ(p.y, 30);
        EXPECT_FLOAT_EQ(p.z, 150 + 6.0f * static_cast<float>(count));
    }
}

}  // namespace
}  // namespace track_test
