/*
 * Runs the game's manager in small worlds over a key-value store and checks what passes between
 * its static values, the manager object and the saved entries. Loading a scene builds a manager,
 * and the frame after it lets that manager register, load the settings and write the defaults of a
 * first launch. The statics outlive scenes and worlds, so tests set them directly to tell a value
 * kept in memory from one read from the store. The last test repeats the first launch on a real
 * file.
 */
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SqliteStore.h"
#include "persistence/GameStats.h"
#include "tests/persistence/FreshSave.h"
#include "tests/storage/TempDir.h"

namespace {

// The manager's object as a scene builds it: the stats store beside the manager.
GameManager& addManager(engine::Scene& scene) {
    engine::GameObject& object = scene.createObject("GameManager");
    GameStats& stats = object.addComponent<GameStats>();
    GameManager& manager = object.addComponent<GameManager>();
    // The coin total is read through this link; a manager without it still loads the other
    // settings.
    manager.gamestats = &stats;
    return manager;
}

// Both scenes build the same objects and differ only in which pointer they fill, so loading
// GamePlay after the menu produces a second manager.
class GameManagerTest : public FreshSave {
protected:
    GameManagerTest() {
        world.registerScene("MainMenu", [this](engine::Scene& scene) { menuManager = &addManager(scene); });
        world.registerScene("GamePlay", [this](engine::Scene& scene) { duplicate = &addManager(scene); });
    }

    void openMenu() {
        world.loadScene("MainMenu");
        // The load only builds the scene; registration, loading and the defaults are checked after
        // this frame.
        world.frame(1.0f / 60);
    }

    // Stays valid across scene loads because the first manager moves to the persistent scene.
    GameManager* menuManager = nullptr;
    // Valid only until the frame in which the second manager destroys itself, so take what is
    // needed from it before that.
    GameManager* duplicate = nullptr;
};

TEST_F(GameManagerTest, FirstLaunchWritesDefaults) {
    engine::log::setEnabled(true);
    engine::log::Capture lines;
    openMenu();
    EXPECT_TRUE(lines.has("GameManager - Start Called"));

    // The fallback of -1 tells a stored 0 from an entry that was never written.
    EXPECT_EQ(store().getInt("BestScore", -1), 0);
    EXPECT_EQ(store().getInt("SoundStatus", -1), 1);
    for (const char* key : {"Mission0", "Mission1", "Mission2", "Mission3", "Mission4"})
        EXPECT_EQ(store().getString(key), "locked") << key;
}

TEST_F(GameManagerTest, FirstLaunchDefaultsKeepExistingValues) {
    store().setInt("BestScore", 450);
    // 0 is a real setting here, so the defaults must go by whether the entry exists and not by its
    // value.
    store().setInt("SoundStatus", 0);
    store().setString("Mission1", "Unlocked");
    store().setString("Mission4", "Completed");
    openMenu();

    EXPECT_EQ(store().getInt("BestScore"), 450);
    EXPECT_EQ(store().getInt("SoundStatus", -1), 0);
    const std::vector<std::string> missions = {"locked", "Unlocked", "locked", "locked", "Completed"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(store().getString("Mission" + std::to_string(i)), missions[i]) << i;
}

TEST_F(GameManagerTest, CreationLoadsSavedSettingsAndCoinBalance) {
    store().setInt("BestScore", 300);
    store().setInt("coins", 250);
    store().setInt("TotalCoins", 9999);  // a separate entry: the total follows the balance
    store().setInt("BoostPower", 3);
    store().setInt("MegnetPower", 4);
    openMenu();

    EXPECT_EQ(GameManager::instance(), menuManager);
    EXPECT_EQ(GameManager::bestScore, 300);
    EXPECT_EQ(GameManager::totalCoin, 250);
    EXPECT_EQ(GameManager::boostPowerCount, 3);
    EXPECT_EQ(GameManager::MegnetPowerCount, 4);
    EXPECT_EQ(menuManager->saveMeCoins, 100);
}

// With nothing saved, each static has to come through the load unchanged rather than drop to 0.
TEST_F(GameManagerTest, LoadKeepsCurrentValuesForMissingKeys) {
    GameManager::bestScore = 7;
    GameManager::boostPowerCount = 2;
    GameManager::MegnetPowerCount = 5;
    GameManager::totalCoin = 11;
    GameManager::LoadGameSettings();  // no manager in the world: the total is left alone

    EXPECT_EQ(GameManager::bestScore, 7);
    EXPECT_EQ(GameManager::boostPowerCount, 2);
    EXPECT_EQ(GameManager::MegnetPowerCount, 5);
    EXPECT_EQ(GameManager::totalCoin, 11);
}

TEST_F(GameManagerTest, ManagerWithoutStatsStoreStillLoads) {
    store().setInt("BestScore", 12);
    world.registerScene("Bare", [](engine::Scene& scene) {
        scene.createObject("GameManager").addComponent<GameManager>();
    });
    world.loadScene("Bare");
    world.frame(1.0f / 60);
    EXPECT_EQ(GameManager::bestScore, 12);
    EXPECT_EQ(GameManager::totalCoin, 0);
}

TEST_F(GameManagerTest, LaterDuplicateDestroysItselfAndFirstKeepsItsState) {
    openMenu();
    // None of these may be lost to the second manager; the save-me price, for one, starts at 100
    // on a new manager, so 400 shows that the first is still in use.
    menuManager->missionThreeCounter = 3;
    menuManager->missionFourCounter = 2;
    menuManager->selectedCharacter = 1;
    menuManager->saveMeCoins = 400;
    const std::uint32_t firstId = menuManager->gameObject().id();

    world.loadScene("GamePlay");
    ASSERT_NE(duplicate, nullptr);
    // Read before the frame, because afterwards the pointer leads to a destroyed object and only
    // the id can still be asked about.
    const std::uint32_t duplicateId = duplicate->gameObject().id();
    world.frame(1.0f / 60);

    EXPECT_FALSE(world.isAlive(duplicateId));
    ASSERT_TRUE(world.isAlive(firstId));
    EXPECT_EQ(GameManager::instance(), menuManager);
    EXPECT_EQ(&menuManager->gameObject().scene(), &world.persistentScene());
    EXPECT_EQ(menuManager->missionThreeCounter, 3);
    EXPECT_EQ(menuManager->missionFourCounter, 2);
    EXPECT_EQ(menuManager->selectedCharacter, 1);
    EXPECT_EQ(menuManager->saveMeCoins, 400);
}

TEST_F(GameManagerTest, LaterDuplicateLoadsNothing) {
    store().setInt("coins", 1000);
    openMenu();
    GameManager::totalCoin = 1056;  // the runs since app start added to it
    GameManager::bestScore = 70;
    // Store and memory now disagree on purpose: a second load would turn 1056 into 424 and 70 into
    // 5.
    store().setInt("coins", 424);  // revives were paid from the balance
    store().setInt("BestScore", 5);

    world.loadScene("GamePlay");
    world.frame(1.0f / 60);
    EXPECT_EQ(GameManager::totalCoin, 1056);
    EXPECT_EQ(GameManager::bestScore, 70);
}

TEST_F(GameManagerTest, InstanceAdoptsTheManagerInTheWorld) {
    EXPECT_EQ(GameManager::instance(), nullptr);
    openMenu();
    // Drops only the pointer while the object lives on, so the next `instance()` call has to find
    // it in the world.
    GameManager::_instance = nullptr;

    EXPECT_EQ(GameManager::instance(), menuManager);
    // Checked after the call above, which is what fills the field again.
    EXPECT_EQ(GameManager::_instance, menuManager);
    EXPECT_EQ(&menuManager->gameObject().scene(), &world.persistentScene());
}

TEST_F(GameManagerTest, SaveWritesTheFourSettingsThatLoadReadsBack) {
    GameManager::bestScore = 450;
    GameManager::totalCoin = 137;
    GameManager::boostPowerCount = 2;
    GameManager::MegnetPowerCount = 6;
    GameManager::SaveGameSettings();

    EXPECT_EQ(store().getInt("BestScore"), 450);
    EXPECT_EQ(store().getInt("TotalCoins"), 137);
    EXPECT_EQ(store().getInt("BoostPower"), 2);
    EXPECT_EQ(store().getInt("MegnetPower"), 6);

    // Wipes the values in memory, so those checked below can only come from the store. The coin
    // total is not among them, since a load without a manager leaves it alone.
    GameManager::resetStatics();
    GameManager::LoadGameSettings();
    EXPECT_EQ(GameManager::bestScore, 450);
    EXPECT_EQ(GameManager::boostPowerCount, 2);
    EXPECT_EQ(GameManager::MegnetPowerCount, 6);
}

TEST_F(GameManagerTest, ResetLeavesOnlyTheSavedSettings) {
    openMenu();
    // This entry, the next one and the sound and mission defaults from the menu must all be gone
    // after the reset.
    store().setInt("coins", 80);
    store().setString("Obj_Coins", "x");
    GameManager::bestScore = 900;
    GameManager::totalCoin = 55;
    GameManager::boostPowerCount = 1;
    GameManager::Reset();

    // The store is emptied and the four settings are written back. The best score is zeroed before
    // that write, so 0 is saved and not 900, while the coin total of 55 and the boost count of 1
    // are saved as they were.
    EXPECT_EQ(store().keys(), (std::vector<std::string>{"BestScore", "BoostPower", "MegnetPower", "TotalCoins"}));
    EXPECT_EQ(GameManager::bestScore, 0);
    EXPECT_EQ(store().getInt("BestScore", -1), 0);
    EXPECT_EQ(store().getInt("TotalCoins"), 55);
    EXPECT_EQ(store().getInt("BoostPower"), 1);
}

TEST(GameManagerSaveFile, FirstLaunchDefaultsReachTheSaveFile) {
    engine::testing_support::TempDir dir;
    const auto file = dir.path() / "prefs.db";
    // This test has no fixture, so it clears what earlier tests may have left in the statics.
    GameManager::resetStatics();
    {
        // Installed before the world runs, so the defaults written in the first frame go to this
        // file.
        engine::installPrefs(std::make_unique<engine::SqliteStore>(file));
        engine::World world;
        world.registerScene("MainMenu", [](engine::Scene& scene) { addManager(scene); });
        world.loadScene("MainMenu");
        world.frame(1.0f / 60);
        engine::installPrefs(nullptr);  // closes the file
    }
    // A second store on the same path sees only what reached the disk, not anything held by the
    // first.
    engine::SqliteStore reopened(file);
    EXPECT_EQ(reopened.getInt("BestScore", -1), 0);
    EXPECT_EQ(reopened.getInt("SoundStatus", -1), 1);
    EXPECT_EQ(reopened.getString("Mission3"), "locked");
    EXPECT_TRUE(reopened.hasKey("coins"));  // created by the first read of the balance
}

}  // namespace
