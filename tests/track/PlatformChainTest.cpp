/*
 * Tests how PlatformManager grows a road from platform templates and then reuses the platforms the
 * runner has passed. Chain builds a small world with a manager, a CoinSpawner and a
 * PowerUpGenerator, runs frames until the platforms stand, and then recycles either through a
 * marker trigger or by calling RePosition directly. The checks read the manager's shared state:
 * activePaths for the pool, coinsList for the laid packs with the oldest in front, and spawnPoint
 * for where the next platform goes. Time matters throughout, since platforms appear a tenth of a
 * second apart and a marker acts seven seconds late.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/track/TrackFixture.h"
#include "tests/support/Numbered.h"

namespace track_test {
namespace {

constexpr float kLength = 100;
// Visible platform i of a fresh chain has its root at z = -20 + 100 * i, so P0 to P3 stand at -20,
// 80, 180 and 280 and the next free place is 380.
const Vec3 kStart{0, 0, -20};

// The name has to contain "Pack", because packsOn() finds packs by that text. Each pack is two
// objects, the root and its Coin, which the live-object bound in the last test counts on.
engine::Prefab pack(const std::string& name) {
    return {name, [](GameObject& root) { engine::World::current().createObject("Coin", &root); }};
}

class Chain : public TrackFixture {
protected:
    // The chain with these templates (built from the first frame on), one regular pack
    // kind plus the two special ones, and a generator with one power-up.
    void build(std::vector<engine::Prefab> templates, int count) {
        world.beginBuild();
        GameObject& o = world.createObject("PlatformManager");
        manager = &o.addComponent<PlatformManager>();
        manager->startPos = kStart;
        manager->platform = std::move(templates);
        manager->minNoOfPlatform = count;
        auto& spawner = world.createObject("CoinSpawner").addComponent<CoinSpawner>();
        spawner.coins = {pack("Pack")};
        spawner.secondPatchCoinsPack = pack("SecondPack");
        spawner.bridgeCoinsPack = pack("BridgePack");
        generator = &world.createObject("PowerUpGenerator").addComponent<PowerUpGenerator>();
        generator->powerUps = {{"PowerUp", nullptr}};
        world.endBuild();
        frames(1);
    }
    void buildStraight(int count, const std::string& tag = "Double") {
        std::vector<engine::Prefab> templates;
        for (int i = 0; i < count; ++i) templates.push_back(platformTemplate(test_support::numbered("P", i), tag, kLength));
        build(templates, count);
        // One platform comes per 0.1 s, so four need 0.3 s after the frame build() ran; waiting
        // 0.5 s leaves a margin.
        seconds(0.1f * static_cast<float>(count) + 0.1f);
    }

    // The index follows build order and survives recycling: P0 stays at index 0 after its root
    // moves to the far end.
    GameObject& path(size_t i) const { return *manager->activePaths.at(i); }
    float rootZ(size_t i) const { return path(i).transform().position().z; }
    // The names of the packs on a platform, in child order.
    static std::vector<std::string> packsOn(const GameObject& root) {
        // Looks at direct children and matches part of the name, so "SecondPack" and "BridgePack"
        // count too. A pack marked destroyed but still listed as a child does not.
        std::vector<std::string> names;
        for (engine::Transform* c : root.transform().children())
            if (c->gameObject().name().find("Pack") != std::string::npos && !c->gameObject().destroyed())
                names.push_back(c->gameObject().name());
        return names;
    }
    std::vector<GameObject*> powerUps() {
        std::vector<GameObject*> out;
        for (const auto& o : world.activeScene().objects())
            if (o->name() == "PowerUp" && !o->destroyed()) out.push_back(o.get());
        return out;
    }
    // The visible platform nearest the start: the one the runner passes next.
    GameObject& frontVisible() const {
        // At least one platform must be active, or front is still null at the return.
        GameObject* front = nullptr;
        for (GameObject* p : manager->activePaths)
            if (p->activeSelf() && (!front || p->transform().position().z < front->transform().position().z)) front = p;
        return *front;
    }
    void recycleFront() {
        manager->RePosition(frontVisible());
        frames(1);
    }

    PlatformManager* manager = nullptr;
    PowerUpGenerator* generator = nullptr;
};

TEST_F(Chain, BuildsOnePlatformPerTenthOfASecondEndToEnd) {
    std::vector<engine::Prefab> templates;
    for (int i = 0; i < 4; ++i) templates.push_back(platformTemplate(test_support::numbered("P", i), "Double", kLength));
    build(templates, 4);
    EXPECT_EQ(manager->activePaths.size(), 1u);
    for (size_t built = 2; built <= 4; ++built) {
        frames(6);
        EXPECT_EQ(manager->activePaths.size(), built);
    }
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(path(i).name(), test_support::numbered("P", i));
        EXPECT_TRUE(path(i).activeSelf());
        EXPECT_FLOAT_EQ(rootZ(i), kStart.z + kLength * static_cast<float>(i));
    }
    EXPECT_FLOAT_EQ(manager->spawnPoint.z, kStart.z + 4 * kLength);
}

TEST_F(Chain, FirstPlatformIsBareAndTheOthersGetPacksAndOneOffer) {
    buildStraight(4);
    EXPECT_TRUE(packsOn(path(0)).empty());
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(packsOn(path(i)), (std::vector<std::string>{"Pack", "Pack"}));
    EXPECT_EQ(manager->coinsList.size(), 6u);
    // Offers go to the start of platforms 1..3; the flag lets only the first through.
    auto placed = powerUps();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->transform().position(), kStart + Vec3(0, 8, kLength));
}

TEST_F(Chain, PlatformsFromSevenOnAreHiddenSparesAtTheFarEndOfTheSeventh) {
    buildStraight(10);
    // Seven visible platforms end at -20 + 700 = 680. Hidden ones are parked there without moving
    // spawnPoint, so P7 to P9 share one position.
    const float farEnd = kStart.z + 7 * kLength;
    ASSERT_EQ(manager->activePaths.size(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(path(i).activeSelf(), i < 7) << i;
    for (size_t i = 7; i < 10; ++i) {
        EXPECT_FLOAT_EQ(rootZ(i), farEnd);
        EXPECT_EQ(packsOn(path(i)).size(), 2u);  // laid even though hidden
    }
    EXPECT_FLOAT_EQ(manager->spawnPoint.z, farEnd);
}

TEST_F(Chain, PassingAMarkerRecyclesItsPlatformSevenSecondsLater) {
    buildStraight(4);
    // P0's marker sits at z = -20 + 98 = 78. The body starts at 74 and the sweep carries it to 82
    // in four steps, so it crosses the trigger box.
    auto& runner = body({0, 0, kStart.z + kLength - 6});
    const GameObject* oldest = manager->coinsList.front();
    sweep(runner, {0, 0, 8});
    seconds(6.8f);
    EXPECT_FLOAT_EQ(rootZ(0), kStart.z);
    seconds(0.4f);
    EXPECT_FLOAT_EQ(rootZ(0), kStart.z + 4 * kLength);  // the only hidden one: itself
    EXPECT_TRUE(path(0).activeSelf());
    EXPECT_FLOAT_EQ(manager->spawnPoint.z, kStart.z + 5 * kLength);
    EXPECT_EQ(std::count(manager->coinsList.begin(), manager->coinsList.end(), oldest), 0);
    EXPECT_EQ(packsOn(path(0)).size(), 2u);
}

TEST_F(Chain, EveryMarkerContactSchedulesItsOwnRecycle) {
    buildStraight(4);
    auto& runner = body({0, 0, kStart.z + kLength - 6});
    sweep(runner, {0, 0, 8});
    runner.transform().translate({0, 0, -8});  // a teleport, as a revive does
    frames(1);
    sweep(runner, {0, 0, 8});
    seconds(7.5f);
    // Recycled twice: moved to the far end, then hidden there and placed once more.
    EXPECT_FLOAT_EQ(rootZ(0), kStart.z + 5 * kLength);
    EXPECT_FLOAT_EQ(manager->spawnPoint.z, kStart.z + 6 * kLength);
}

TEST_F(Chain, RecycleDrawsUniformlyAmongHiddenPlatforms) {
    buildStraight(10);
    std::map<GameObject*, int> chosen;
    int passedChosenAgain = 0;
    constexpr int kRecycles = 400;
    for (int n = 0; n < kRecycles; ++n) {
        GameObject& passed = frontVisible();
        std::vector<GameObject*> hidden;
        for (GameObject* p : manager->activePaths)
            if (!p->activeSelf()) hidden.push_back(p);
        // Ten platforms with seven visible leave three spares, and a recycle hides one and shows
        // one, so the count holds each round.
        ASSERT_EQ(hidden.size(), 3u);
        recycleFront();
        GameObject* placed = nullptr;
        // The platform just placed is the farthest visible one, because it went to spawnPoint at
        // the end of the road.
        for (GameObject* p : manager->activePaths)
            if (p->activeSelf() && (!placed || p->transform().position().z > placed->transform().position().z))
                placed = p;
        ASSERT_TRUE(placed == &passed || std::count(hidden.begin(), hidden.end(), placed) == 1);
        ++chosen[placed];
        // A one-in-four draw over 400 rounds gives about 100 hits with a standard deviation near
        // 8.7, so the tolerance of 30 is over three deviations. The fixture's fixed seed makes the
        // draws repeat from run to run.
        passedChosenAgain += placed == &passed;
    }
    // Four candidates each time: the passed platform and three spares.
    EXPECT_NEAR(passedChosenAgain, kRecycles / 4, 30);
    EXPECT_EQ(chosen.size(), 10u);
}

struct LayoutCase {
    const char* tag;
    std::vector<std::string> packs;  // laid on the reused platform, in order
};

class Layouts : public Chain, public testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, ReusedPlatformGetsItsTagsPacksAndTheOldestPackGoes) {
    const LayoutCase& c = GetParam();
    // The tag under test goes on the first platform, which is built bare, so its packs after the
    // recycle come from the reuse alone. With four platforms none is hidden, so the passed one is
    // the sole candidate and the draw cannot vary.
    std::vector<engine::Prefab> templates{platformTemplate("First", c.tag, kLength)};
    for (int i = 1; i < 4; ++i) templates.push_back(platformTemplate(test_support::numbered("P", i), "Untagged", kLength));
    build(templates, 4);
    seconds(0.5f);
    const size_t before = manager->coinsList.size();
    const GameObject* oldest = manager->coinsList.front();
    recycleFront();
    EXPECT_EQ(packsOn(path(0)), c.packs);
    // One pack leaves and the layout's packs join. For "More" three listed packs become 3 - 1 + 3
    // = 5, and 5 + 1 equals 3 + 3; for "Scenery" the list drops to 2.
    EXPECT_EQ(manager->coinsList.size() + 1, before + c.packs.size());
    EXPECT_EQ(std::count(manager->coinsList.begin(), manager->coinsList.end(), oldest), 0);
    EXPECT_EQ(packsOn(path(1)).size(), 0u);  // the oldest pack lay on platform 1
}

// gtest builds test names from the tags, so a new tag may hold only letters, digits and
// underscores and must differ from the others.
INSTANTIATE_TEST_SUITE_P(
    ByTag, Layouts,
    testing::Values(LayoutCase{"More", {"Pack", "Pack", "Pack"}},
                    LayoutCase{"SecondPatch", {"SecondPack", "Pack", "Pack"}},
                    LayoutCase{"Double", {"Pack", "Pack"}}, LayoutCase{"Untagged", {"Pack"}},
                    LayoutCase{"Bridge", {"BridgePack"}}, LayoutCase{"Scenery", {}}),
    [](const auto& info) { return std::string(info.param.tag); });

TEST_F(Chain, PacksTakeTheirSpawnersPlaceAndFollowTheirPlatform) {
    buildStraight(4, "SecondPatch");
    GameObject& p1 = path(1);
    const auto& packs = p1.transform().children();
    std::vector<Vec3> spawners;
    // This layout skips "Coin Spawner2". The spawners lie 20, 40 and 80 along P1, whose root is at
    // 80, so packs are expected at z = 100, 120 and 160 in that order.
    for (const char* name : {"Coin Spawner", "Coin Spawner1", "Coin Spawner3"})
        spawners.push_back(p1.transform().find(name)->position());
    std::vector<Vec3> laid;
    for (engine::Transform* c : packs)
        if (c->gameObject().name().find("Pack") != std::string::npos) laid.push_back(c->position());
    EXPECT_EQ(laid, spawners);
    EXPECT_EQ(manager->coinSpawnPoint, &path(3).transform().find("Coin Spawner3")->gameObject());
    EXPECT_EQ(manager->coin, manager->coinsList.back());
}

TEST_F(Chain, RecycleWithoutLetterStillOffersThePowerUpAtTheNewFarEnd) {
    buildStraight(4);
    seconds(10.1f);  // the generator's tick frees the flag
    recycleFront();
    // Read after the recycle, when P0 has gone from -20 to 380 and spawnPoint has moved on to 480.
    const Vec3 farEnd = manager->spawnPoint;
    auto placed = powerUps();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1]->transform().position(), farEnd + Vec3(0, 8, 0));
    for (const auto& o : world.activeScene().objects())
        EXPECT_NE(o->transform().position(), farEnd + Vec3(0, 7, 20)) << o->name();
}

TEST_F(Chain, RecyclesWithNoPackLeftDoNothingToTheList) {
    buildStraight(4, "Scenery");
    EXPECT_TRUE(manager->coinsList.empty());
    recycleFront();
    EXPECT_TRUE(manager->coinsList.empty());
    EXPECT_FLOAT_EQ(rootZ(0), kStart.z + 4 * kLength);
}

// Left alone, a reused platform would bring back every pack of its earlier uses next to
// the new ones and the list would grow by two per "More" recycle. A reused platform
// carries only the packs of its latest placement, so both stay bounded.
TEST_F(Chain, ReusedPlatformsCarryOnlyTheirLatestPacks) {
    buildStraight(10, "More");
    recycleFront();
    const size_t liveAfterFirst = world.liveObjectCount();
    for (int n = 0; n < 300; ++n) {
        recycleFront();
        ASSERT_LE(manager->coinsList.size(), 3u * 10);
    }
    frames(1);
    for (GameObject* p : manager->activePaths) EXPECT_LE(packsOn(*p).size(), 3u) << p->name();
    EXPECT_EQ(packsOn(frontVisible()).size(), 3u);
    // Leaves room for three more packs of two objects each, a root and its Coin. Steady growth per
    // recycle would pass this bound long before 300 rounds.
    EXPECT_LE(world.liveObjectCount(), liveAfterFirst + 3 * 2);
    // Every pack still listed lies on a platform of the pool.
    for (GameObject* pack : manager->coinsList) {
        const engine::Transform* root = pack->transform().parent();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(std::count(manager->activePaths.begin(), manager->activePaths.end(), &root->gameObject()), 1);
    }
}

}  // namespace
}  // namespace track_test
