// The main menu played from outside with --script on one data directory: buy, upgrade
// and switch the sound, then start the game again and find everything as it was left,
// read back through --dump-ui and the real prefs.db.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/storage/SqliteStore.h"
#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;

class MenuScriptRunTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("bendrunner-menu-script-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs the menu with the script for `seconds`; returns the UI dump by object name
    // (the first of each name).
    std::map<std::string, nlohmann::json> play(const std::string& steps, double seconds) {
        const fs::path file = root / "steps.txt";
        std::ofstream(file) << steps;
        const auto run = test_support::runGameApart("--headless --no-render --seed 1 --data-dir " +
                                                    (root / "data").string() + " --script " + file.string() +
                                                    " --seconds " + std::to_string(seconds) + " --dump-ui");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::map<std::string, nlohmann::json> byName;
        const nlohmann::json dump = run.jsonWith("ui");
        for (const auto& entry : dump["ui"]) byName.emplace(entry["name"], entry);
        return byName;
    }

    fs::path root;
};

TEST_F(MenuScriptRunTest, PurchasesUpgradesAndTheSoundSurviveARestart) {
    const int upgrades = 250 + 500 + 1000 + 2000 + 4000, runner = 500;
    {
        engine::SqliteStore save(root / "data" / "prefs.db");
        save.setInt("coins", upgrades + runner);
    }
    play("at 0.2 click OnShopButtonClicked\n"
         "at 1.4 click OnPowerUpUpgradeButtonClick(0)\n"
         "at 1.5 click OnPowerUpUpgradeButtonClick(0)\n"
         "at 1.6 click OnPowerUpUpgradeButtonClick(0)\n"
         "at 1.7 click OnPowerUpUpgradeButtonClick(0)\n"
         "at 1.8 click OnPowerUpUpgradeButtonClick(0)\n"
         "at 2.0 click OnPowerUpUpgradeButtonClick(0)\n"  // the sixth: a full bar takes no more
         "at 2.2 click OnStoreCrossClicked\n"
         "at 2.4 click OnCharacterSelectButtonClicked\n"
         "at 3.6 click OnNextCharacterCalled\n"
         "at 3.8 click OnCharacterSelectedCallback\n"  // exactly the price left
         "at 4.0 click OnSettingsButtonClicked\n"
         "at 5.2 click OnSoundButtonClicked\n"
         "at 5.4 click OnSoundButtonClicked\n"
         "at 5.6 click OnSettingsCrossClicked\n",
         6.0);
    {
        engine::SqliteStore save(root / "data" / "prefs.db");
        EXPECT_EQ(save.getInt("coins", -1), 0);
        EXPECT_EQ(save.getInt("MagnetUpgrades", -1), 5);
        EXPECT_EQ(save.getInt("playerSelect", -1), 1);
        EXPECT_EQ(save.getInt("SoundStatus", -1), 1) << "switched off and on again";
        EXPECT_EQ(save.getInt("StowboxArray:Bool:L:Owned", -1), 4);
        EXPECT_EQ(save.getInt("StowboxPlus:bool:StowboxArray:Bool:Owned1", -1), 1);
        EXPECT_EQ(save.getInt("StowboxPlus:bool:StowboxArray:Bool:Owned2", -1), 0);
    }

    // The next launches, on the same directory.
    auto store = play("at 0.2 click OnShopButtonClicked\n", 1.5);
    EXPECT_EQ(store["currentCoinsText"]["text"], "0");
    EXPECT_EQ(store["MagnetBarSliderImage"]["fill"], 1.0);
    EXPECT_EQ(store["MagnetText"]["text"], "MAX") << "a full bar has no price";
    EXPECT_EQ(store["Coin2XText"]["text"], "250");
    EXPECT_EQ(store["ShieldBarSliderImage"]["fill"], 0.0);

    auto runners = play("at 0.2 click OnCharacterSelectButtonClicked\nat 1.4 click OnNextCharacterCalled\n", 1.6);
    EXPECT_EQ(runners.count("Characters[1]"), 1u);
    EXPECT_EQ(runners.count("BuyTag"), 0u) << "runner 1 is owned";
    EXPECT_EQ(runners["Caption"]["text"], "SELECTED") << "and it is the one that runs";

    auto settings = play("at 0.2 click OnSettingsButtonClicked\n", 1.5);
    EXPECT_EQ(settings.count("SoundOn"), 1u);
    EXPECT_EQ(settings.count("SoundOff"), 0u);
}

}  // namespace
