#pragma once
// The real main menu scene (and the real game scene behind its play button) on a fresh
// save, driven the way a player drives it: clicks at the centre of named UI objects.
// Frames run at 60 per second.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Clips.h"
#include "engine/audio/PlayLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiQuery.h"
#include "game/GameManager.h"
#include "menus/MainMenu.h"
#include "persistence/GameStats.h"
#include "tests/support/FreshLaunch.h"

namespace menu_test {

using engine::GameObject;
inline constexpr float kFrame = 1.0f / 60;

class MenuWorld {
public:
    // On the given save store (null: an empty one in memory).
    explicit MenuWorld(std::unique_ptr<engine::KeyValueStore> save = nullptr) {
        test_support::launchFresh();
        if (save) engine::installPrefs(std::move(save));
        content::registerScenes(world);
        world.loadScene("MainMenu");
        frames(1);
    }
    ~MenuWorld() { test_support::putBack(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    MainMenu& menu() { return *MainMenu::Instance(); }
    GameStats& stats() { return *GameManager::instance()->gamestats; }
    int coins() { return stats().CoinsCount(); }

    static bool visible(const std::string& name) { return engine::ui::findVisible(name).object != nullptr; }
    static bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }
    static std::string text(const std::string& name) {
        GameObject* o = engine::ui::findVisible(name).object;
        auto* t = o ? o->getComponent<engine::ui::Text>() : nullptr;
        return t ? t->shown() : "<none>";
    }

    // Presses and releases at the centre of the named object, as a player would; fails
    // the test when the press cannot reach it.
    void click(const std::string& name) {
        const engine::ui::VisibleObject found = engine::ui::findVisible(name);
        ASSERT_NE(found.object, nullptr) << name << " is not on the screen";
        const engine::Vec2 at = found.window.center();
        ASSERT_TRUE(engine::ui::pressReaches(*found.object, at)) << name << " is covered by "
                                                                 << engine::ui::pressTarget(at);
        engine::ui::UiEvents::pointerDown(at);
        engine::ui::UiEvents::pointerUp(at);
        frames(1);
    }
    // Clicks and waits out the popup's grow-in.
    void open(const std::string& name) {
        click(name);
        seconds(MainMenu::kPopupGrowSeconds + 0.1f);
    }

    static size_t clicks() { return engine::audio::playLog().count(engine::clips::kButtonClick); }
    static size_t natives() {
        size_t n = 0;
        for (const std::string& r : test_support::host().calls()) n += r == "ADShowNative";
        return n;
    }

    engine::World world;
};

class MenuFixture : public testing::Test, public MenuWorld {};

}  // namespace menu_test
