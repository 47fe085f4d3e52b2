// The coin total across runs, on a real save file: the menu loads it once, every crash of
// every run adds the run's coins, and neither a game scene nor a restart loads it again.
#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/SqliteStore.h"
#include "tests/game/GamePlayUIFixture.h"
#include "tests/storage/TempDir.h"

namespace hud_test {
namespace {

// The save file's folder, made before the fixture opens the file in it.
class SaveFolder {
protected:
    std::filesystem::path file() const { return dir.path() / "prefs.db"; }
    std::unique_ptr<engine::KeyValueStore> saveWithCoins(int coins) {
        auto store = std::make_unique<engine::SqliteStore>(file());
        store->setInt("coins", coins);
        return store;
    }
    engine::testing_support::TempDir dir;
};

class CoinTotalTest : protected SaveFolder, public HudFixture {
protected:
    CoinTotalTest() : HudFixture(saveWithCoins(1000), "MainMenu") {}

    void collect(int coins) {
        for (int i = 0; i < coins; ++i) ui().OnCoinCollected();
    }
    // A crash as the contact handler ends it: results, offer, best score, total, save.
    void crashToDeath() {
        GameManager::gameState = GameState::GameOver;
        contacts->StartDeath();
    }
};

TEST_F(CoinTotalTest, TotalKeepsTheCoinsOfEveryCrashAcrossRevivesAndRestarts) {
    playFromMenu();
    startRun();
    collect(12);
    crashToDeath();  // 1000 + 12
    offer().SaveCallBack();  // pays 200
    collect(8);
    crashToDeath();  // + 20, the run's coins so far
    offer().SaveCallBack();  // pays 400
    crashToDeath();  // + 20
    restartRun();
    startRun();
    collect(4);
    crashToDeath();  // + 4

    EXPECT_EQ(GameManager::totalCoin, 1056);
    EXPECT_EQ(stats().CoinsCount(), 1000 + 24 - 600);
    engine::installPrefs(nullptr);  // closes the file
    EXPECT_EQ(engine::SqliteStore(file()).getInt("TotalCoins"), 1056);
}

}  // namespace
}  // namespace hud_test
