/*
 * Tests the window that limits PowerUpGenerator to one placement at a time and the clean-up that
 * ends a power-up. Each test builds a generator with tagged templates, asks for placements
 * directly and counts what stands in the scene. The flag isPowerOnScreen links the two parts:
 * while it is set further requests place nothing, and either the ten-second tick or a
 * DestroyPowerUp clean-up frees it again.
 */
#include <gtest/gtest.h>

#include <map>

#include "tests/track/TrackFixture.h"
#include "track/DestroyPowerUp.h"

namespace track_test {
namespace {

// A power-up as the game builds one: a tagged root with its clean-up on a child.
engine::Prefab powerUp(const std::string& tag) {
    return {tag, [tag](GameObject& root) {
                root.setTag(tag);
                engine::World::current().createObject("CleanUp", &root).addComponent<DestroyPowerUp>();
            }};
}

class PowerUps : public TrackFixture {
protected:
    void build(std::vector<engine::Prefab> templates) {
        world.beginBuild();
        generator = &world.createObject("PowerUpGenerator").addComponent<PowerUpGenerator>();
        generator->powerUps = std::move(templates);
        world.endBuild();
        frames(1);
    }
    // DestroyPowerUp sits on a child, so the search goes through children; requiring no parent
    // keeps that child itself out of the count.
    std::vector<GameObject*> placed() {
        std::vector<GameObject*> out;
        for (const auto& o : world.activeScene().objects())
            if (o->getComponentInChildren<DestroyPowerUp>() && !o->destroyed() && !o->transform().parent())
                out.push_back(o.get());
        return out;
    }

    PowerUpGenerator* generator = nullptr;
};

TEST_F(PowerUps, OnePlacementPerWindowUntilTheTenSecondTick) {
    build({powerUp("Shield")});
    generator->GenerateRandomPower({0, 0, 500});
    generator->GenerateRandomPower({0, 0, 600});
    ASSERT_EQ(placed().size(), 1u);
    EXPECT_EQ(placed()[0]->transform().position(), Vec3(0, 8, 500));
    EXPECT_EQ(placed()[0]->transform().rotation(), engine::Quat(1, 0, 0, 0));
    // The build frame plus 9.8 s stays short of the tick; the further 0.3 s below crosses it.
    seconds(9.8f);
    generator->GenerateRandomPower({0, 0, 700});
    EXPECT_EQ(placed().size(), 1u);
    seconds(0.3f);
    generator->GenerateRandomPower({0, 0, 700});
    EXPECT_EQ(placed().size(), 2u);
}

TEST_F(PowerUps, PowerUpLeftBehindGoesWithinASecondAndFreesTheNextPlacement) {
    build({powerUp("Shield")});
    generator->GenerateRandomPower({0, 0, 30});
    frames(1);
    camera->transform().setPosition({0, 0, 20});
    seconds(2.5f);
    EXPECT_EQ(placed().size(), 1u);  // still ahead
    camera->transform().setPosition({0, 0, 40});
    // With the camera at 40 the power-up at 30 is now behind it. The wait is just over one second,
    // the longest the clean-up may take.
    seconds(1.05f);
    EXPECT_TRUE(placed().empty());
    EXPECT_FALSE(generator->isPowerOnScreen);
    generator->GenerateRandomPower({0, 0, 100});
    EXPECT_EQ(placed().size(), 1u);
}

struct ChoiceCase {
    const char* name;
    std::vector<std::string> tags;
};

class Choice : public PowerUps, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choice, EachTemplateIsEquallyLikely) {
    const auto& tags = GetParam().tags;
    std::vector<engine::Prefab> templates;
    for (const auto& t : tags) templates.push_back(powerUp(t));
    build(templates);
    std::map<std::string, int> counts;
    constexpr int kOffers = 300;
    for (int i = 0; i < kOffers; ++i) {
        // Opens the window by hand for each offer. No frame runs in the loop, so neither the tick
        // nor a clean-up can change the count.
        generator->isPowerOnScreen = false;
        generator->GenerateRandomPower({0, 0, 100.0f + static_cast<float>(i)});
    }
    for (GameObject* p : placed()) ++counts[p->tag()];
    ASSERT_EQ(counts.size(), tags.size());
    // With three templates about 100 of 300 are expected for each, with a standard deviation near
    // 8; a single template takes all 300.
    for (const auto& t : tags) EXPECT_NEAR(counts[t], kOffers / static_cast<int>(tags.size()), 35) << t;
}

INSTANTIATE_TEST_SUITE_P(PowerUpSets, Choice,
                         testing::Values(ChoiceCase{"Single", {"MagnetPower"}},
                                         ChoiceCase{"Three", {"MagnetPower", "BoostPower", "Shield"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace track_test
