#pragma once
// A bare world for the track's pieces: the tuning table with three lanes, a main camera,
// and helpers that build small platform templates, packs and bodies that move through
// triggers. Each test builds only what it needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/GameManager.h"
#include "runner/PlayerConstants.h"
#include "runner/PlayerPowerManager.h"
#include "runner/PlayerScript.h"
#include "tests/support/FreshLaunch.h"
#include "track/CoinSpawner.h"
#include "track/CoinsGenratesScript.h"
#include "track/DestroyPointOnPlatform.h"
#include "track/ObjectPoolingManager.h"
#include "track/PlatformManager.h"
#include "track/PowerUpGenerator.h"
#include "track/UpperCoinsScript.h"

namespace track_test {

using engine::GameObject;
using engine::Vec3;

inline constexpr float kFrame = 1.0f / 60;

// A platform template: a root with the given tag, its end child "Spwan Point" `length`
// ahead, the named coin spawners spread along it and a marker near its end.
inline engine::Prefab platformTemplate(const std::string& name, const std::string& tag, float length,
                                       std::vector<std::string> spawners = {"Coin Spawner", "Coin Spawner1",
                                                                            "Coin Spawner2", "Coin Spawner3"}) {
    return {name, [=](GameObject& root) {
                auto& world = engine::World::current();
                root.setTag(tag);
                world.createObject("Spwan Point", &root).transform().setLocalPosition({0, 0, length});
                for (size_t i = 0; i < spawners.size(); ++i)
                    world.createObject(spawners[i], &root)
                        .transform()
                        .setLocalPosition({0, 1, length * static_cast<float>(i + 1) / 5});
                GameObject& marker = world.createObject("Marker", &root);
                marker.transform().setLocalPosition({0, 1, length - 2});
                auto& box = marker.addComponent<engine::Collider>();
                box.isTrigger = true;
                box.setSize({12, 4, 1});
                marker.addComponent<DestroyPointOnPlatform>();
            }};
}

class TrackFixture : public testing::Test {
protected:
    TrackFixture() {
        test_support::launchFresh();
        test_support::allowMissingLinks({"_DailyChallengeManager"});  // the track alone, without the daily word
        engine::random::seed(7);
        world.beginBuild();
        tuning = &world.createObject("PlayerConstants").addComponent<PlayerConstants>();
        tuning->lanePositions = {-4, 0, 4};
        camera = &world.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<engine::Camera>();
        world.endBuild();
    }
    ~TrackFixture() override { test_support::putBack(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    // A moving body tagged "Player" standing at `at` (a character controller, no motor).
    engine::CharacterController& body(const Vec3& at, const std::string& tag = "Player") {
        GameObject& o = world.createObject(tag);
        o.setTag(tag);
        o.transform().setPosition(at);
        auto& c = o.addComponent<engine::CharacterController>();
        c.setCenter({0, 1, 0});
        c.detectCollisions = false;
        return c;
    }

    // Sweeps a body along `motion` over `steps` frames, so it enters what lies on the way.
    void sweep(engine::CharacterController& c, const Vec3& motion, int steps = 4) {
        for (int i = 0; i < steps; ++i) {
            c.move(motion / static_cast<float>(steps));
            frames(1);
        }
    }

    engine::World world;
    PlayerConstants* tuning = nullptr;
    GameObject* camera = nullptr;
};

}  // namespace track_test
