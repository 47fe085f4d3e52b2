#pragma once
// The advert objects as the game builds them (facade with its dialogs, privacy panel,
// registry under the game manager, the menu's chest module) on a fresh launch with a
// scripted host. Host messages are delivered at the start of each frame, as in the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdEmpty.h"
#include "ads/AdModuleManager.h"
#include "ads/ChestPanel.h"
#include "ads/Descendant.h"
#include "content/SessionObjects.h"
#include "content/ads/AdsContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/FreshLaunch.h"

namespace ads_test {

using Orvel::AdModule::AdModuleManager;
using Orvel::AdModule::ChestPanel;

inline constexpr float kFrame = 1.0f / 60;

class AdsFixture : public testing::Test {
protected:
    AdsFixture() {
        test_support::launchFresh();
        world.onFrameStart = [] { engine::Host::deliver(); };
        world.registerScene("MainMenu", [](engine::Scene& scene) {
            content::buildSessionObjects(scene);
            content::buildChestModule(scene);
        });
        world.registerScene("GamePlay", [](engine::Scene& scene) { content::buildSessionObjects(scene); });
    }
    ~AdsFixture() override { test_support::putBack(); }

    // Loads the menu and runs its first frame (the facade's start switches the log off).
    void launch(std::optional<std::string> platform = std::nullopt, std::optional<bool> enableAd = std::nullopt) {
        test_support::host().platform = std::move(platform);
        test_support::host().enableAd = enableAd;
        world.loadScene("MainMenu");
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
    // A host message, handed over at the next frame's start.
    void hostSends(const std::string& object, const std::string& operation, const std::string& argument = {}) {
        engine::Host::post({object, operation, argument});
        frames(1);
    }
    void answer(const std::string& text) { hostSends("AdEmpty", "ReceiveRewardFromAndroid", text); }

    static AdEmpty& ads() { return *AdEmpty::Instance; }
    static AdModuleManager& chest() { return *AdModuleManager::registered(); }
    static const std::vector<std::string>& calls() { return test_support::host().calls(); }
    static void clearCalls() { test_support::host().clearCalls(); }
    static bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
    static void click(engine::GameObject* o, const char* child = nullptr) {
        if (o && child) o = ads::descendant(*o, child);
        ASSERT_NE(o, nullptr);
        o->getComponent<engine::ui::Button>()->onClick.invoke();
    }

    engine::World world;
};

}  // namespace ads_test
