/*
 * Pins down how flags and arrays of flags lie in the save: the exact key names, the stored ints
 * and what a read makes of missing or odd values. An array is a length entry plus one ordinary
 * flag for each item. Some tests write through FlagEncoding and look at the raw store, others
 * plant raw ints and read them back. The key texts are spelled out in full because a changed key
 * would leave existing saves unread.
 */
#include "engine/core/Log.h"
#include "persistence/FlagEncoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/persistence/FreshSave.h"

namespace {

using Flags = std::vector<bool>;

class FlagEncodingTest : public FreshSave {};

TEST_F(FlagEncodingTest, FlagIsAnIntUnderItsPrefix) {
    FlagEncoding::writeFlag("isChallengeCompletePrefs", true);
    FlagEncoding::writeFlag("other", false);
    // The whole key list is compared, so an extra entry fails as well as a missing one.
    EXPECT_EQ(store().keys(),
              (std::vector<std::string>{"StowboxPlus:bool:isChallengeCompletePrefs", "StowboxPlus:bool:other"}));
    EXPECT_EQ(store().getInt("StowboxPlus:bool:isChallengeCompletePrefs", -1), 1);
    EXPECT_EQ(store().getInt("StowboxPlus:bool:other", -1), 0);
}

TEST_F(FlagEncodingTest, ReadMapsStoredValues) {
    struct Case {
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    // 1 is true whatever the default and 2 gives the default; the other stored numbers here, 0, 5
    // and -1, are false even when the default is true.
    const Case cases[] = {
        {std::nullopt, false, false}, {std::nullopt, true, true},  // missing: the default
        {1, false, true},             {0, true, false},
        {2, true, true},              {2, false, false},  // 2 stands for missing
        {5, true, false},             {-1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored.value_or(-99) << " default " << c.defaultValue);
        // Emptied for each case, or a case with nothing stored would find the value of the one
        // before it.
        store().deleteAll();
        if (c.stored) store().setInt("StowboxPlus:bool:F", *c.stored);
        EXPECT_EQ(FlagEncoding::readFlag("F", c.defaultValue), c.expected);
    }
}

TEST_F(FlagEncodingTest, ArrayIsALengthThenOneFlagPerItem) {
    FlagEncoding::writeFlagArray("IsAlphabetPick", {true, false, true});
    // An item goes through the single-flag form, so its key carries the flag prefix in front of
    // the array prefix, while the length has only the array's.
    EXPECT_EQ(store().keys(), (std::vector<std::string>{
                                  "StowboxArray:Bool:L:IsAlphabetPick",
                                  "StowboxPlus:bool:StowboxArray:Bool:IsAlphabetPick0",
                                  "StowboxPlus:bool:StowboxArray:Bool:IsAlphabetPick1",
                                  "StowboxPlus:bool:StowboxArray:Bool:IsAlphabetPick2",
                              }));
    EXPECT_EQ(store().getInt("StowboxArray:Bool:L:IsAlphabetPick"), 3);
    EXPECT_EQ(store().getInt("StowboxPlus:bool:StowboxArray:Bool:IsAlphabetPick0", -1), 1);
    EXPECT_EQ(store().getInt("StowboxPlus:bool:StowboxArray:Bool:IsAlphabetPick1", -1), 0);
    EXPECT_EQ(store().getInt("StowboxPlus:bool:StowboxArray:Bool:IsAlphabetPick2", -1), 1);
    EXPECT_EQ(FlagEncoding::readFlagArray("IsAlphabetPick"), (Flags{true, false, true}));
}

TEST_F(FlagEncodingTest, IndexDigitsFollowTheNameDirectly) {
    // Thirteen items give indexes of two digits. Only the last is true, so an item read from the
    // wrong key would show.
    Flags thirteen(13, false);
    thirteen[12] = true;
    FlagEncoding::writeFlagArray("Owned", thirteen);
    EXPECT_EQ(store().getInt("StowboxPlus:bool:StowboxArray:Bool:Owned12", -1), 1);
    // No zero is put in front: item 1 is Owned1, not Owned01.
    EXPECT_FALSE(store().hasKey("StowboxPlus:bool:StowboxArray:Bool:Owned01"));
    EXPECT_EQ(FlagEncoding::readFlagArray("Owned"), thirteen);
}

TEST_F(FlagEncodingTest, ShorterWriteLeavesOldItemsUnread) {
    FlagEncoding::writeFlagArray("A", {true, true, true});
    FlagEncoding::writeFlagArray("A", {true});
    EXPECT_EQ(store().getInt("StowboxArray:Bool:L:A"), 1);
    // A shorter write deletes nothing. Items 1 and 2 stay in the store, and only the length of 1
    // keeps them from being read.
    EXPECT_EQ(store().getInt("StowboxPlus:bool:StowboxArray:Bool:A1"), 1);
    EXPECT_EQ(store().getInt("StowboxPlus:bool:StowboxArray:Bool:A2"), 1);
    EXPECT_EQ(FlagEncoding::readFlagArray("A"), (Flags{true}));
}

TEST_F(FlagEncodingTest, EmptyArrayWritesOnlyTheLength) {
    FlagEncoding::writeFlagArray("A", {});
    // The zero length is really written, although reading it gives the same empty array as having
    // no entry.
    EXPECT_EQ(store().keys(), (std::vector<std::string>{"StowboxArray:Bool:L:A"}));
    EXPECT_EQ(store().getInt("StowboxArray:Bool:L:A", -1), 0);
    EXPECT_EQ(FlagEncoding::readFlagArray("A"), Flags{});
}

TEST_F(FlagEncodingTest, ReadFollowsTheLengthEntry) {
    EXPECT_EQ(FlagEncoding::readFlagArray("A"), Flags{});  // no length entry
    FlagEncoding::writeFlagArray("A", {true, true});
    // The length alone decides how many items come back. Of the five, only item 0 holds a 1; item
    // 1 holds the 2 for missing, item 3 an odd 5, and items 2 and 4 have no entry, so these four
    // are false.
    store().setInt("StowboxArray:Bool:L:A", 5);                   // longer by hand
    store().setInt("StowboxPlus:bool:StowboxArray:Bool:A1", 2);  // items default to false
    store().setInt("StowboxPlus:bool:StowboxArray:Bool:A3", 5);
    EXPECT_EQ(FlagEncoding::readFlagArray("A"), (Flags{true, false, false, false, false}));
}

TEST_F(FlagEncodingTest, AbsurdLengthsAreNoStateWithOneMessageForEachArray) {
    // The longest length allowed must still be read in full. Item 1023 is its last one, so it is
    // set to show that the read gets to the end.
    store().setInt("StowboxArray:Bool:L:Full", FlagEncoding::kLongestFlagArray);
    store().setInt("StowboxPlus:bool:StowboxArray:Bool:Full1023", 1);
    engine::log::Capture captured;
    // Below zero, one past the limit and the largest int: each reads as empty instead of as a huge
    // array.
    for (const int length : {-3, FlagEncoding::kLongestFlagArray + 1, 2147483647}) {
        store().setInt("StowboxArray:Bool:L:Owned", length);
        EXPECT_EQ(FlagEncoding::readFlagArray("Owned"), Flags{}) << length;
    }
    store().setInt("StowboxArray:Bool:L:Dress", -1);
    EXPECT_EQ(FlagEncoding::readFlagArray("Dress"), Flags{});
    const Flags full = FlagEncoding::readFlagArray("Full");  // the longest that is read
    const std::string said = captured.text();
    ASSERT_EQ(full.size(), size_t(FlagEncoding::kLongestFlagArray));
    EXPECT_TRUE(full.back());
    // Counts the places where a text occurs in the log. The names are looked for with their
    // quotes, so that part of a longer name doesn't count.
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = said.find(what); at != std::string::npos; at = said.find(what, at + 1)) ++n;
        return n;
    };
    // Three bad reads of this array give one message, and the other bad array still gets its own.
    EXPECT_EQ(count("\"Owned\""), 1u) << said;
    EXPECT_EQ(count("\"Dress\""), 1u) << said;
    EXPECT_EQ(count("\"Full\""), 0u) << said;
}

}  // namespace
