/*
 * Buys power upgrades by clicking through the opened shop and checks that coins, price labels,
 * bars and the stored upgrade records move together. The manager's click handler takes a power
 * index: 0 magnet, 1 shield, 2 score booster. Each purchase doubles the price, adds a fifth to the
 * bar and, where checked, three seconds to the power, up to five levels. One test carries bought
 * durations on into a run, and the last works on plain records without a menu.
 */
#include "content/PowerUpgradeAssets.h"
#include "progression/PowerUpgradeManager.h"
#include "runner/PlayerConstants.h"
#include "runner/PowerUpgrades.h"
#include "tests/menus/MenuFixture.h"

namespace menu_test {
namespace {

class PowerUpgradesTest : public MenuFixture {
protected:
    PowerUpgradesTest() { open("OnShopButtonClicked"); }
    PowerUpgradeManager& upgrades() { return *PowerUpgradeManager::Instance(); }
    // Gives -1 when no visible object has this name, so a hidden bar fails a comparison with 0
    // instead of passing for an empty one.
    static float fill(const char* bar) {
        GameObject* o = engine::ui::findVisible(bar).object;
        return o ? o->getComponent<engine::ui::Image>()->fillAmount : -1.0f;
    }
};

TEST_F(PowerUpgradesTest, TheStoreShowsBarsAndPrices) {
    EXPECT_EQ(fill("MagnetBarSliderImage"), 0.0f);
    EXPECT_EQ(fill("ShieldBarSliderImage"), 0.0f);
    EXPECT_EQ(fill("ScoreBoosterBarSliderImage"), 0.0f);
    EXPECT_EQ(text("MagnetText"), "250");
    EXPECT_EQ(text("Coin2XText"), "250");
}

TEST_F(PowerUpgradesTest, ABalanceEqualToThePriceBuysAndLeavesNothing) {
    // Exactly the first price, so a check that demanded more coins than the price would refuse
    // this purchase.
    stats().CoinsCount(250);
    click("OnPowerUpUpgradeButtonClick(0)");
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(text("currentCoinsText"), "0");
    EXPECT_EQ(text("MagnetText"), "500");
    EXPECT_FLOAT_EQ(fill("MagnetBarSliderImage"), 0.2f);
    EXPECT_FLOAT_EQ(content::magnetUpgrade().powerTime, 13.0f);
    EXPECT_TRUE(visible("doneParticle"));
    EXPECT_EQ(engine::audio::playLog().count(engine::clips::kPowerUpPick), 1u);
    seconds(0.55f);
    EXPECT_FALSE(visible("doneParticle"));
    // The default of -1 keeps a key that was never saved apart from a saved level.
    EXPECT_EQ(engine::prefs().getInt("MagnetUpgrades", -1), 1);
}

TEST_F(PowerUpgradesTest, FiveUpgradesFillTheBarAndTheSixthIsRefused) {
    stats().CoinsCount(1000000);
    int spent = 0;
    for (int k = 1; k <= 5; ++k) {
        // Adds 250, 500, 1000, 2000 and 4000 in turn, 7750 in all, so the balance can't run out
        // before the level cap is reached.
        spent += 250 << (k - 1);
        click("OnPowerUpUpgradeButtonClick(0)");
        EXPECT_EQ(coins(), 1000000 - spent) << "upgrade " << k << " costs 250 x 2^" << k - 1;
        EXPECT_FLOAT_EQ(content::magnetUpgrade().powerTime, 10.0f + 3.0f * k);
    }
    EXPECT_FLOAT_EQ(fill("MagnetBarSliderImage"), 1.0f);
    EXPECT_EQ(text("MagnetText"), "MAX");  // no price for an upgrade there is not
    seconds(0.6f);
    click("OnPowerUpUpgradeButtonClick(0)");
    EXPECT_EQ(coins(), 1000000 - spent) << "a full bar takes no more";
    EXPECT_TRUE(visible("fullyUpgraded"));
    EXPECT_FALSE(visible("notEnounghCoins")) << "the coins are not what is missing";
    EXPECT_FLOAT_EQ(content::magnetUpgrade().powerTime, 25.0f);
    seconds(0.55f);
    EXPECT_FALSE(visible("fullyUpgraded"));
}

TEST_F(PowerUpgradesTest, TheShieldHasNoPriceLabelButItsPriceStillDoubles) {
    stats().CoinsCount(100000);
    click("OnPowerUpUpgradeButtonClick(1)");
    EXPECT_EQ(content::shieldUpgrade().priceToUpgradePower, 500);
    EXPECT_EQ(text("MagnetText"), "250");
    EXPECT_EQ(text("Coin2XText"), "250");
    EXPECT_FLOAT_EQ(fill("ShieldBarSliderImage"), 0.2f);
    // Four more purchases after the first bring the shield to level five.
    for (int k = 2; k <= 5; ++k) click("OnPowerUpUpgradeButtonClick(1)");
    EXPECT_EQ(upgrades().ShieldText->shown(), "MAX");  // its button no longer offers an upgrade
}

TEST_F(PowerUpgradesTest, TooFewCoinsOrAnUnknownPowerChangeNothing) {
    // One coin short of the first price.
    stats().CoinsCount(249);
    click("OnPowerUpUpgradeButtonClick(2)");
    EXPECT_TRUE(visible("notEnounghCoins"));
    EXPECT_EQ(coins(), 249);
    EXPECT_EQ(content::scoreBoosterUpgrade().priceToUpgradePower, 250);
    // Lets the notice from the refused purchase go away; otherwise it would still be visible after
    // the next call and hide what value 3 does.
    seconds(0.6f);
    upgrades().OnPowerUpUpgradeButtonClick(3);
    EXPECT_FALSE(visible("notEnounghCoins")) << "value 3 does nothing, not even the notice";
    EXPECT_EQ(coins(), 249);
}

TEST_F(PowerUpgradesTest, TheNewDurationsReachTheNextRun) {
    // Pays for two first upgrades; the shield is left alone and must keep its 8 seconds in the
    // run.
    stats().CoinsCount(250 + 250);
    click("OnPowerUpUpgradeButtonClick(0)");
    click("OnPowerUpUpgradeButtonClick(2)");
    click("OnStoreCrossClicked");
    click("OnPlayButtonClicked");
    frames(2);
    ASSERT_NE(PlayerConstants::instance, nullptr);
    EXPECT_FLOAT_EQ(PlayerConstants::instance->magnetPowerDuration, 13.0f);
    EXPECT_FLOAT_EQ(PlayerConstants::instance->coins2xPowerDuration, 13.0f);
    EXPECT_FLOAT_EQ(PlayerConstants::instance->shieldPowerDuration, 8.0f);
}

TEST(PowerUpgradeLevels, ASavedLevelRebuildsTheRecord) {
    // Price, bar fill and duration at level zero. Three levels give 250 x 8 = 2000, 3 x 0.2 = 0.6
    // and 10 + 3 x 3 = 19.
    const PowerUpgrades start{250, 0.0f, 10.0f};
    const PowerUpgrades three = PowerUpgradeManager::upgraded(start, 3);
    EXPECT_EQ(three.priceToUpgradePower, 2000);
    EXPECT_FLOAT_EQ(three.currentPowerSliderValue, 0.6f);
    EXPECT_FLOAT_EQ(three.powerTime, 19.0f);
    EXPECT_EQ(PowerUpgradeManager::level(three), 3);
    EXPECT_EQ(PowerUpgradeManager::upgraded(start, 99).priceToUpgradePower, 250 << 5) << "at most five";
    // A negative level counts as zero and leaves the starting price.
    EXPECT_EQ(PowerUpgradeManager::upgraded(start, -4).priceToUpgradePower, 250);
}

}  // namespace
}  // namespace menu_test
