#pragma once
// Launches of the game's progression on one real save file: each launch starts the
// process-wide state afresh (as a new process would), opens prefs.db in the same
// directory, sets the device clock and loads a scene. "MainMenu" holds the session
// objects and the real missions, ladder and daily-word popups; "GamePlay" the session
// objects and the run's daily challenge and ladder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/SessionObjects.h"
#include "content/UiBuilder.h"
#include "content/menu/DailyChallengesPopup.h"
#include "content/menu/MissionsPopup.h"
#include "content/progression/RunProgression.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceClock.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "persistence/GameStats.h"
#include "progression/MenuSeam.h"
#include "progression/_DailyChallengeManager.h"
#include "progression/_ObjectiveManager.h"
#include "tests/storage/TempDir.h"
#include "tests/support/FreshLaunch.h"

namespace progression_test {

using engine::GameObject;
inline constexpr float kFrame = 1.0f / 60;

class Launches : public testing::Test {
protected:
    ~Launches() override {
        world.reset();
        engine::DeviceClock::useSystemTime();
        test_support::putBack();
    }

    // A new launch of the game at `date`, starting in `scene`.
    void launch(const char* date, const char* scene = "MainMenu") {
        world.reset();
        test_support::launchFresh();
        engine::OpenResult opened = engine::openSaveStore(dir.path());
        ASSERT_TRUE(opened.persistent) << opened.message;
        engine::installPrefs(std::move(opened.store));
        engine::DeviceClock::start(engine::LocalDateTime::parse(date).value());
        world = std::make_unique<engine::World>();
        world->registerScene("MainMenu", [this](engine::Scene& s) { buildMenu(s); });
        world->registerScene("GamePlay", [this](engine::Scene& s) { buildRun(s); });
        load(scene);
    }
    // Another scene of the same launch.
    void load(const char* scene) {
        world->loadScene(scene);
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(kFrame);
    }

    engine::KeyValueStore& store() { return engine::prefs(); }
    GameStats& stats() { return *GameManager::instance()->gamestats; }
    _DailyChallengeManager& daily() { return *_DailyChallengeManager::Instance; }
    GameObject* named(const std::string& name) { return world->find(name); }
    static bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }
    static bool interactable(const GameObject* o) {
        const auto* button = o ? o->getComponent<engine::ui::Button>() : nullptr;
        return button && button->interactable();
    }
    // Presses a control as the player would: its click listeners.
    static void click(GameObject* o) {
        ASSERT_NE(o, nullptr);
        o->getComponent<engine::ui::Button>()->onClick.invoke();
    }

    engine::testing_support::TempDir dir;
    std::unique_ptr<engine::World> world;
    content::MissionsPopups missions;
    content::DailyPopupParts dailyPopup;
    std::vector<engine::ui::Image*> hudLetters;

private:
    void buildMenu(engine::Scene& scene) {
        content::buildSessionObjects(scene);
        content::Builder b(scene);
        GameObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<engine::ui::Canvas>();
        missions = content::buildMissionsPopups(b, canvas);
        dailyPopup = content::buildDailyChallengesPopup(b, canvas);
    }
    void buildRun(engine::Scene& scene) {
        content::buildSessionObjects(scene);
        content::Builder b(scene);
        GameObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<engine::ui::Canvas>();
        hudLetters.clear();
        for (int i = 0; i < 8; ++i) {
            GameObject& slot = b.node(canvas, "Letter", content::kCentre, {80.0f, 80.0f});
            hudLetters.push_back(&content::Builder::paint(slot, engine::ui::sprites::solid(), content::colour::white));
            slot.setActive(false);
        }
        content::buildRunProgression(scene, hudLetters, &canvas);
    }
};

}  // namespace progression_test
