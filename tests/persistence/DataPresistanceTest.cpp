/*
 * Checks that saved progress lands in the store under fixed keys, reads back from there, and falls
 * back to set defaults when the store is empty. Tables pair a key with a getter and a setter, so
 * one loop can run the same check over many properties, while the raw store shows what was really
 * written. The later tests load scenes in a world and compare the static instance pointer with the
 * component that the scene built. They rely on the fixture having reset that pointer and installed
 * an empty store before any component exists.
 */
#include "persistence/DataPresistance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/persistence/FreshSave.h"

namespace {

using Flags = std::vector<bool>;

// One table row. T is the value type, so int and bool properties get separate tables with the same
// shape.
template <class T>
struct Property {
    const char* key;
    T (*get)(DataPresistance&);
    void (*set)(DataPresistance&, T);
};

// Getter and setter are overloads of one name, told apart by the argument, so the macro wraps each
// call in its own lambda. The lambdas capture nothing, which lets them convert to the plain
// function pointers in Property.
#define PROPERTY(T, Name, key)                                                                     \
    Property<T> {                                                                                  \
        key, [](DataPresistance& d) { return d.Name(); }, [](DataPresistance& d, T v) { d.Name(v); } \
    }

// The default sits in the row because it is not always 0: MusicIsOn starts at 1, and LastDayPlay
// and GetTodaysChallengedIndex start at -1.
struct IntCase {
    Property<int> property;
    int defaultValue;
};

// Every int property except the write-once FirstTimePlay.
const std::vector<IntCase> kIntProperties = {
    {PROPERTY(int, MusicIsOn, "Music"), 1},
    {PROPERTY(int, TotalCoins, "TotalCoins"), 0},
    {PROPERTY(int, TotalScore, "TotalDistance"), 0},
    {PROPERTY(int, BestScore, "BestDistance"), 0},
    {PROPERTY(int, LifeTimeCoins, "LTC"), 0},
    {PROPERTY(int, LifeTimeDistance, "LTD"), 0},
    {PROPERTY(int, GamesPlayed, "GP"), 0},
    {PROPERTY(int, BestDistance, "BD"), 0},
    {PROPERTY(int, HighestCoins, "HCs"), 0},
    {PROPERTY(int, RedDiamonds, "RedDiamonds"), 0},
    {PROPERTY(int, TotalDiamondsPick, "TotalDiamonds"), 0},
    {PROPERTY(int, LastDayPlay, "LastDay"), -1},
    {PROPERTY(int, currentAlphabetIndex, "_currentAlphabetIndex"), 0},
    {PROPERTY(int, GetTodaysChallengedIndex, "GetCurrentDayChellengedPrefs"), -1},
    {PROPERTY(int, GetCurrentBonusIndex, "GetCurrentBonusIndex"), 0},
};

// No default column is needed here, since both flags read false from an empty store.
const std::vector<Property<bool>> kFlagProperties = {
    PROPERTY(bool, isChallengeComplete, "isChallengeCompletePrefs"),
    PROPERTY(bool, isCurrentBonusGivenIndex, "isCurrentBonusGivenIndex"),
};

#undef PROPERTY

class DataPresistanceTest : public FreshSave {
protected:
    // The base constructor finishes before this initializer runs, so the store is installed and
    // the statics are reset by the time the component is added.
    DataPresistance& progress = world.createObject("Progress").addComponent<DataPresistance>();
};

TEST_F(DataPresistanceTest, EmptyStoreGivesDefaultsAndStaysEmpty) {
    for (const auto& c : kIntProperties) EXPECT_EQ(c.property.get(progress), c.defaultValue) << c.property.key;
    EXPECT_EQ(progress.FirstTimePlay(), 0);
    for (const auto& p : kFlagProperties) EXPECT_FALSE(p.get(progress)) << p.key;
    EXPECT_EQ(progress.currentPlayer(), Flags{});
    EXPECT_EQ(progress._newDress(), Flags{});
    EXPECT_EQ(progress.IsAlphabetPick(), Flags{});
    EXPECT_EQ(progress.isCurrentDayRewardGiven(), Flags{});
    // Checked after all the reads above: a getter that hands out a default must not save it, or a
    // missing entry could no longer be told from a stored one.
    EXPECT_TRUE(store().keys().empty());
}

TEST_F(DataPresistanceTest, IntPropertiesUseTheirOwnKeys) {
    for (const auto& c : kIntProperties) {
        SCOPED_TRACE(c.property.key);
        // With the store cleared for each row, the key list can hold only what this one setter
        // wrote, so a stray or shared key fails the test.
        store().deleteAll();
        c.property.set(progress, 37);
        EXPECT_EQ(store().keys(), std::vector<std::string>{c.property.key});
        EXPECT_EQ(store().getInt(c.property.key), 37);
        EXPECT_EQ(c.property.get(progress), 37);
    }
}

TEST_F(DataPresistanceTest, FirstTimePlayIsWrittenOnce) {
    progress.FirstTimePlay(1);
    // Passes a different value from the first call, so an overwrite would show up as 0 in both
    // checks below.
    progress.FirstTimePlay(0);
    EXPECT_EQ(store().getInt("FTP", -1), 1);
    EXPECT_EQ(progress.FirstTimePlay(), 1);
}

TEST_F(DataPresistanceTest, FlagPropertiesUseTheirOwnNames) {
    for (const auto& p : kFlagProperties) {
        SCOPED_TRACE(p.key);
        p.set(progress, true);
        // The fallback of -1 tells a missing entry from a stored false, which would be 0.
        EXPECT_EQ(store().getInt(std::string("StowboxPlus:bool:") + p.key, -1), 1);
        EXPECT_TRUE(p.get(progress));
    }
}

TEST_F(DataPresistanceTest, FlagArrayPropertiesUseTheirOwnNames) {
    // The four arrays have different lengths (2, 3, 1 and 4) and are all written before any is
    // checked. If two properties shared a name, the later write would change the earlier one's
    // length.
    const Flags value{true, false};
    progress.currentPlayer(value);
    progress._newDress({false, true, true});
    progress.IsAlphabetPick({true});
    progress.isCurrentDayRewardGiven({false, false, false, true});
    EXPECT_EQ(store().getInt("StowboxArray:Bool:L:Owned"), 2);
    EXPECT_EQ(store().getInt("StowboxArray:Bool:L:OwnedDresses"), 3);
    EXPECT_EQ(store().getInt("StowboxArray:Bool:L:IsAlphabetPick"), 1);
    EXPECT_EQ(store().getInt("StowboxArray:Bool:L:isCurrentDayRewardGiven"), 4);
    EXPECT_EQ(progress.currentPlayer(), value);
    EXPECT_EQ(progress._newDress(), (Flags{false, true, true}));
    EXPECT_EQ(progress.IsAlphabetPick(), Flags{true});
    EXPECT_EQ(progress.isCurrentDayRewardGiven(), (Flags{false, false, false, true}));
}

// Registration across scenes: the first live instance serves; a scene loaded later
// registers its own once the old one is gone.
class DataPresistanceRegistration : public FreshSave {
protected:
    static DataPresistance& addProgress(engine::Scene& scene) {
        return scene.createObject("Progress").addComponent<DataPresistance>();
    }
};

TEST_F(DataPresistanceRegistration, SecondInstanceDestroysItsObject) {
    DataPresistance* first = nullptr;
    std::uint32_t secondId = 0;
    world.registerScene("MainMenu", [&](engine::Scene& scene) {
        first = &addProgress(scene);
        // Keeps the id and not a reference, because the second object is expected to be gone when
        // the test looks at it.
        secondId = addProgress(scene).gameObject().id();
    });
    world.loadScene("MainMenu");
    world.frame(1.0f / 60);
    EXPECT_EQ(DataPresistance::data, first);
    EXPECT_FALSE(world.isAlive(secondId));
}

TEST_F(DataPresistanceRegistration, EachSceneRegistersItsOwn) {
    DataPresistance* latest = nullptr;
    world.registerScene("MainMenu", [&](engine::Scene& scene) { latest = &addProgress(scene); });
    world.registerScene("GamePlay", [&](engine::Scene& scene) { latest = &addProgress(scene); });
    world.registerScene("Empty", [](engine::Scene&) {});

    world.loadScene("MainMenu");
    ASSERT_EQ(DataPresistance::data, latest);
    // Must be read before the next load, whose builder points latest at the new scene's component.
    const std::uint32_t menuId = latest->gameObject().id();
    world.loadScene("GamePlay");
    world.frame(1.0f / 60);
    EXPECT_FALSE(world.isAlive(menuId));
    // By now the menu's object is gone, so this also shows that its removal did not clear the
    // pointer to the newer instance.
    ASSERT_EQ(DataPresistance::data, latest);
    EXPECT_TRUE(world.isAlive(latest->gameObject().id()));

    world.loadScene("Empty");
    EXPECT_EQ(DataPresistance::data, nullptr);  // it does not outlive its scene
}

}  // namespace
