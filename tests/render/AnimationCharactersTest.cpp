/*
 * Builds the runners and the chaser in an otherwise empty world and checks their shape, colours
 * and animations by measuring the posed model. A test builds a character, starts a clip or sets an
 * animator flag, steps the world in fixed frames of 1/60 s, and then reads world boxes or joint
 * positions. The limits are therefore in world units and seconds of game time, and changing a
 * clip's length or a body's proportions can move a result across them. Characters face +z, which
 * is what the forward and backward checks rely on.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/characters/Characters.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;
// The rolling body has to stay below this height, in world units.
constexpr float kHurdleHeight = 1.2f;

// Starts inside out, so the first part measured replaces both corners. A model without renderers
// keeps these impossible values.
struct Bounds {
    Vec3 min{1e9f};
    Vec3 max{-1e9f};
};

// World box around every part of a model.
Bounds boundsOf(const GameObject& model) {
    std::vector<MeshRenderer*> parts;
    model.getComponentsInChildren(parts);
    Bounds b;
    for (const MeshRenderer* r : parts) {
        Vec3 lo, hi;
        r->worldBounds(lo, hi);
        b.min = glm::min(b.min, lo);
        b.max = glm::max(b.max, hi);
    }
    return b;
}

// Searches the whole model by object name and returns null when nothing matches; only the renderer
// is found, so the name must belong to a part that is drawn.
const MeshRenderer* part(const GameObject& model, const std::string& name) {
    std::vector<MeshRenderer*> parts;
    model.getComponentsInChildren(parts);
    for (const MeshRenderer* r : parts)
        if (r->gameObject().name() == name) return r;
    return nullptr;
}

class CharactersTest : public ::testing::Test {
protected:
    // Runs one frame before returning, so that callers measure a model that has already been
    // updated once.
    GameObject& build(int index) {
        GameObject& model = content::buildCharacter(world.activeScene(), index, nullptr);
        world.frame(kFrame);
        return model;
    }
    // The small tolerance absorbs rounding in the running sum. 0.05 s is meant to be three frames,
    // and a sum that ends a hair below 0.05 would otherwise add a fourth.
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.frame(kFrame);
    }

    World world;
};

TEST_F(CharactersTest, FourNamedRunnersStandingOnTheGroundFacingForward) {
    ASSERT_EQ(content::characterCount(), 4);
    std::set<std::string> names;
    for (int i = 0; i < content::characterCount(); ++i) {
        SCOPED_TRACE(content::characterName(i));
        names.insert(content::characterName(i));
        GameObject& model = build(i);
        std::vector<MeshRenderer*> parts;
        model.getComponentsInChildren(parts);
        EXPECT_GE(parts.size(), 15u);
        EXPECT_LE(parts.size(), 25u);
        const Bounds b = boundsOf(model);
        EXPECT_NEAR(b.min.y, 0.0f, 0.03f) << "feet on the ground";
        EXPECT_GT(b.max.y, 1.65f);
        EXPECT_LT(b.max.y, 2.0f);
        const MeshRenderer* eyes = part(model, "Eyes");
        ASSERT_NE(eyes, nullptr);
        EXPECT_GT(eyes->transform().position().z, 0.1f) << "the face looks along +z";
        world.destroy(model);
        world.frame(kFrame);
    }
    EXPECT_EQ(names.size(), 4u);
    // The names are all different, so this also fixes how the range is kept: 9 is cut to the last
    // index, 3, whereas wrapping round four runners would give 1.
    EXPECT_EQ(content::characterName(9), content::characterName(3)) << "indexes are brought into range";
}

TEST_F(CharactersTest, EveryRunnerCarriesTheGameClips) {
    for (int i = 0; i < content::characterCount(); ++i) {
        SCOPED_TRACE(content::characterName(i));
        const auto* animation = build(i).getComponent<Animation>();
        ASSERT_NE(animation, nullptr);
        for (const char* clip : {"Run_d1", "Jump_d1", "Roll_d1", "DeathOne_d1", "Idle"})
            EXPECT_TRUE(animation->hasClip(clip)) << clip;
        // Guards against a lookup that says yes to every name.
        EXPECT_FALSE(animation->hasClip("Flying"));
        EXPECT_TRUE(animation->isPlaying("Idle")) << "idle until the run starts";
    }
}

TEST_F(CharactersTest, RunnersAndChaserWearDistinctColours) {
    std::vector<Vec4> shirts;
    // The runners all stay in the scene together; each search covers only the model it is given,
    // so the shared part name "Torso" causes no mix-up.
    for (int i = 0; i < content::characterCount(); ++i) shirts.push_back(part(build(i), "Torso")->material.color);
    shirts.push_back(part(content::buildChaser(world.activeScene()), "Torso")->material.color);
    // Compares each pair once, ten pairs for the five shirts. The conversion to Vec3 leaves alpha
    // out, so a difference in opacity alone does not count as distinct.
    for (size_t a = 0; a < shirts.size(); ++a)
        for (size_t b = a + 1; b < shirts.size(); ++b)
            EXPECT_GT(glm::length(Vec3(shirts[a] - shirts[b])), 0.3f) << a << " and " << b;
}

TEST_F(CharactersTest, RollPassesUnderAHurdle) {
    for (int i = 0; i < content::characterCount(); ++i) {
        SCOPED_TRACE(content::characterName(i));
        GameObject& model = build(i);
        auto* animation = model.getComponent<Animation>();
        animation->play("Roll_d1");
        float clipTime = 0.0f;
        float lowest = 1e9f, highest = 0.0f;
        while (clipTime < 0.6f) {
            run(0.05f);
            clipTime += 0.05f;
            // The body starts upright, well above the hurdle, so the first moments, while it is
            // still going down, are left out of the measurement.
            if (clipTime < 0.15f) continue;
            const Bounds b = boundsOf(model);
            lowest = std::min(lowest, b.min.y);
            highest = std::max(highest, b.max.y);
        }
        EXPECT_LT(highest, kHurdleHeight);
        // The boxes of turned parts overstate their reach a little, hence the margin.
        EXPECT_GT(lowest, -0.15f) << "the ball rolls on the ground, not through it";
        // Brings the total to about 0.9 s, after the end of the roll, when the runner must be
        // standing again.
        run(0.3f);
        EXPECT_FALSE(animation->isPlaying("Roll_d1"));
        EXPECT_GT(boundsOf(model).max.y, 1.5f) << "up again at the end of the roll";
        world.destroy(model);
        world.frame(kFrame);
    }
}

TEST_F(CharactersTest, RollTurnsTheBodyAFullCircle) {
    GameObject& model = build(0);
    model.getComponent<Animation>()->play("Roll_d1");
    Transform* hips = model.transform().find("Hips");
    ASSERT_NE(hips, nullptr);
    // The turn is summed frame by frame because one angle between first and last pose would read a
    // full circle as 0. At 360 degrees over 48 frames a step averages 7.5 degrees, far from the
    // 180 where the sign becomes ambiguous. A roll the wrong way would sum to about -360.
    float turned = 0.0f;
    Vec3 lastUp = hips->up();
    // 48 frames are 0.8 s, enough to take in the whole roll.
    for (int step = 0; step < 48; ++step) {
        world.frame(kFrame);
        const Vec3 up = hips->up();
        // Signed turn about +x between frames, forward (head toward +z) positive.
        turned += glm::degrees(std::atan2(glm::dot(glm::cross(lastUp, up), kRight), glm::dot(lastUp, up)));
        lastUp = up;
    }
    EXPECT_NEAR(turned, 360.0f, 5.0f);
}

TEST_F(CharactersTest, JumpAndDeathPlayOnce) {
    GameObject& model = build(1);
    auto* animation = model.getComponent<Animation>();
    // Measured before any clip is played, because the fall is later judged against this runner's
    // own height.
    const float standing = boundsOf(model).max.y;
    animation->play("Jump_d1");
    run(0.3f);
    EXPECT_TRUE(animation->isPlaying("Jump_d1"));
    EXPECT_GT(boundsOf(model).min.y, 0.15f) << "feet tucked up mid-jump";
    // Now 0.65 s after the start, the jump must have ended by itself instead of looping.
    run(0.35f);
    EXPECT_FALSE(animation->isPlaying("Jump_d1"));
    animation->crossFade("DeathOne_d1");
    run(2.0f);
    EXPECT_FALSE(animation->isPlaying("DeathOne_d1"));
    const Bounds down = boundsOf(model);
    EXPECT_LT(down.max.y, 0.75f) << "lies on the ground";
    // The runner faces +z, so falling backwards stretches the body towards -z. With a standing
    // height of 1.8 the box must reach beyond -1.26.
    EXPECT_LT(down.min.z, -standing * 0.7f) << "fell backwards";
}

TEST_F(CharactersTest, RunCycleSwingsTheLegsAndBobs) {
    GameObject& model = build(2);
    model.getComponent<Animation>()->play("Run_d1");
    Transform* hips = model.transform().find("Hips");
    Transform* leg = hips->find("UpperLegL");
    ASSERT_NE(leg, nullptr);
    float minZ = 1e9f, maxZ = -1e9f, minY = 1e9f, maxY = -1e9f;
    // Watches one second of running and keeps the extremes, so the test does not depend on where
    // in the stride the clip begins.
    for (int step = 0; step < 60; ++step) {
        world.frame(kFrame);
        // The origin of the lower leg is the knee joint, so its z position follows the swing of
        // the upper leg.
        const float knee = leg->find("LowerLegL")->position().z;
        minZ = std::min(minZ, knee);
        maxZ = std::max(maxZ, knee);
        minY = std::min(minY, hips->position().y);
        maxY = std::max(maxY, hips->position().y);
    }
    EXPECT_GT(maxZ - minZ, 0.35f) << "the knee swings fore and aft";
    EXPECT_GT(maxY - minY, 0.02f) << "the hips bob";
    // Still playing after a full second, whereas the jump is over within 0.65 s.
    EXPECT_TRUE(model.getComponent<Animation>()->isPlaying("Run_d1"));
}

TEST_F(CharactersTest, ChaserIdlesUntilToldToRun) {
    GameObject& chaser = content::buildChaser(world.activeScene());
    auto* animator = chaser.getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The chaser is driven by an Animator and its "idle" flag, not by playing clips by name as the
    // runners are.
    EXPECT_TRUE(animator->getBool("idle"));
    run(0.5f);
    EXPECT_EQ(animator->currentState(), "Idle");
    const Transform* knee = chaser.transform().find("Hips/UpperLegL/LowerLegL");
    ASSERT_NE(knee, nullptr);
    const Vec3 still = knee->position();
    // The first half second lets the idle state settle, and only the movement over this second one
    // is measured.
    run(0.5f);
    EXPECT_LT(glm::length(knee->position() - still), 0.02f) << "idle stands on the spot";
    // Clearing the flag is all the test does; the animator has half a second to leave Idle and
    // arrive in Run by itself.
    animator->setBool("idle", false);
    run(0.5f);
    EXPECT_EQ(animator->currentState(), "Run");
    EXPECT_TRUE(animator->isPlaying("Run"));
    const Bounds b = boundsOf(chaser);
    EXPECT_GT(b.max.y, 1.7f);
    EXPECT_LT(b.max.y, 2.2f);
}

}  // namespace
