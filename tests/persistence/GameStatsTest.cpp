/*
 * Checks a set of saved stats whose getters create the entry when it is missing, so here a read
 * can change the store. Tables of int and float properties drive the shared checks, and the one
 * text property is tested by hand. Tests go back and forth between the component and the raw
 * store, to show that what is set gets stored unchanged and that nothing is remembered between
 * reads.
 */
#include "persistence/GameStats.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/persistence/FreshSave.h"

namespace {

template <class T>
struct Property {
    const char* key;
    T (*get)(GameStats&);
    void (*set)(GameStats&, T);
};

// Works on overloads that share one name: without an argument it reads, with one it writes.
#define PROPERTY(T, Name, key) \
    Property<T> { key, [](GameStats& s) { return s.Name(); }, [](GameStats& s, T v) { s.Name(v); } }

// Keys are spelled as they are stored and often differ from the accessor, such as "coins" for
// CoinsCount. Renaming an accessor must leave its key alone, or existing saves would no longer be
// found.
const std::vector<Property<int>> kIntProperties = {
    PROPERTY(int, VALIDBuyMagnetCoins, "validBuyMagnetCoins"),
    PROPERTY(int, VALIDBuyFlyingJetCoins, "validBuyFlyingJetCoins"),
    PROPERTY(int, PlayerSelect, "playerSelect"),
    PROPERTY(int, VALIDBuyDoubleCoinsDis, "validBuyDoubleCoinsDis"),
    PROPERTY(int, MagnetPowerUpClickCount, "magnetpowerupclickCount"),
    PROPERTY(int, DoubleCoinPowerUpClickCount, "doublecoinpowerupclickcount"),
    PROPERTY(int, JetPowerUpClickCount, "jetpowerupclickcount"),
    PROPERTY(int, UnicornPurchase, "unicornpurchase"),
    PROPERTY(int, CoinsCount, "coins"),
    PROPERTY(int, HighScore, "highScore"),
    PROPERTY(int, FirstTimeDoubleTapPower, "firstTimeDoubleTapPower"),
    PROPERTY(int, FirstTimeDoubleTapIconShow, "firsttimeDoubleTapIconShow"),
    PROPERTY(int, RewardDailyChallenge, "rewardDailyChallenge"),
    PROPERTY(int, GetRewardDailyChallenge, "getRewardDailyChallenge"),
};

const std::vector<Property<float>> kFloatProperties = {
    PROPERTY(float, Magnet_Value, "magnetValue"),
    PROPERTY(float, JetFlying_Value, "jetValue"),
    PROPERTY(float, DoubleCoins_Value, "doubleCoinValue"),
};

#undef PROPERTY

class GameStatsTest : public FreshSave {
protected:
    GameStats& stats = world.createObject("Stats").addComponent<GameStats>();
};

TEST_F(GameStatsTest, FirstIntReadCreatesZero) {
    for (const auto& p : kIntProperties) {
        SCOPED_TRACE(p.key);
        // Shows that the entry checked below comes from this getter and was not left by an earlier
        // row with the same key.
        ASSERT_FALSE(store().hasKey(p.key));
        EXPECT_EQ(p.get(stats), 0);
        EXPECT_EQ(store().getInt(p.key, -1), 0);  // created as an int entry
    }
    // Equal counts mean that no getter created a second entry on the side.
    EXPECT_EQ(store().keys().size(), kIntProperties.size());
}

TEST_F(GameStatsTest, FirstFloatReadCreatesZero) {
    for (const auto& p : kFloatProperties) {
        SCOPED_TRACE(p.key);
        EXPECT_EQ(p.get(stats), 0.0f);
        EXPECT_EQ(store().getFloat(p.key, -1.0f), 0.0f);  // created as a float entry
    }
}

// The setting is kept as the text "True" or "False", not as an int flag, so letter case matters to
// whoever compares it.
TEST_F(GameStatsTest, FirstSoundReadCreatesTrue) {
    EXPECT_EQ(stats.IsSoundOn(), "True");
    EXPECT_EQ(store().getString("issoundon"), "True");
    stats.IsSoundOn("False");
    EXPECT_EQ(store().getString("issoundon"), "False");
    EXPECT_EQ(stats.IsSoundOn(), "False");
}

// Whatever the setter gets is stored as it is, and every read goes back to the store.
TEST_F(GameStatsTest, IntValuesAreStoredUnchangedAndReadFresh) {
    for (const auto& p : kIntProperties)
        for (int value : {-5, 8, INT_MAX, INT_MIN}) {
            SCOPED_TRACE(std::string(p.key) + " = " + std::to_string(value));
            p.set(stats, value);
            // The values include negatives and both int limits, so clamping at zero or at some
            // maximum would fail here.
            EXPECT_EQ(store().getInt(p.key), value);
            EXPECT_EQ(p.get(stats), value);
            // Changes the entry behind the component's back. A cached value would still return the
            // number set before, such as 8, instead of 42.
            store().setInt(p.key, 42);
            EXPECT_EQ(p.get(stats), 42);
        }
}

TEST_F(GameStatsTest, FloatValuesAreStoredUnchangedAndReadFresh) {
    for (const auto& p : kFloatProperties) {
        SCOPED_TRACE(p.key);
        // Both -2.5 and 7.25 are exact in binary, so comparing floats for equality is sound here.
        p.set(stats, -2.5f);
        EXPECT_EQ(store().getFloat(p.key), -2.5f);
        store().setFloat(p.key, 7.25f);
        EXPECT_EQ(p.get(stats), 7.25f);
    }
}

TEST_F(GameStatsTest, ExistingValueIsNotReplacedByTheDefault) {
    // Filling the store before the first read takes the path where the entry exists, so 250 must
    // survive instead of becoming 0.
    store().setInt("coins", 250);
    store().setString("issoundon", "False");
    EXPECT_EQ(stats.CoinsCount(), 250);
    EXPECT_EQ(stats.IsSoundOn(), "False");
}

}  // namespace
