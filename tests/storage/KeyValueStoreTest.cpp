// Behaviour both stores share, run against each.
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "engine/storage/Transaction.h"
#include "tests/storage/TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

using testing_support::TempDir;

// Only declared here: each type in StoreTypes needs its own specialisation below, and a type
// without one fails at link time.
template <class Store>
std::unique_ptr<KeyValueStore> makeStore(const std::filesystem::path& dir);

template <>
std::unique_ptr<KeyValueStore> makeStore<MemoryStore>(const std::filesystem::path&) {
    return std::make_unique<MemoryStore>();
}

// The file lies in the test's own temporary directory, so no entries carry over from one test to
// the next.
template <>
std::unique_ptr<KeyValueStore> makeStore<SqliteStore>(const std::filesystem::path& dir) {
    return std::make_unique<SqliteStore>(dir / "prefs.db");
}

// googletest builds a new fixture for each test. Members are built in declaration order and
// destroyed in reverse, so dir must stay above store: its path is needed to make the store, and
// the store must go before dir does.
template <class Store>
class KeyValueStoreTest : public testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<KeyValueStore> store = makeStore<Store>(dir.path());
};

// Named by the store type, as the test list shows it ("IntsRoundTrip<engine::SqliteStore>").
using StoreTypes = testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(KeyValueStoreTest, StoreTypes);

// The fallback 42 is not among the values, so a write that got lost shows up as 42. The fixture is
// a template base class, which is why its members are reached through this->.
TYPED_TEST(KeyValueStoreTest, IntsRoundTrip) {
    for (int value : {0, 1, -1, INT_MIN, INT_MAX}) {
        this->store->setInt("n", value);
        EXPECT_EQ(this->store->getInt("n", 42), value);
    }
}

// Bits are compared because == would accept 0.0f for -0.0f. The literal 16777217.0f is 2^24 + 1,
// which a float cannot hold, so the value stored and expected is 16777216.
TYPED_TEST(KeyValueStoreTest, FloatsRoundTripBitForBit) {
    const float values[] = {0.1f, -0.0f, 3.4e38f, std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::infinity(), 16777217.0f};
    for (float value : values) {
        this->store->setFloat("f", value);
        EXPECT_EQ(std::bit_cast<uint32_t>(this->store->getFloat("f", 9.0f)),
                  std::bit_cast<uint32_t>(value))
            << value;
    }
}

TYPED_TEST(KeyValueStoreTest, StringsRoundTrip) {
    // The length 10 counts the zero byte (3 + 1 + 6); without it the constructor would stop there
    // and the case would shrink to "nul".
    const std::string values[] = {"", "plain", "跑酷 ünïcødé 🏃‍♀️", std::string("nul\0inside", 10),
                                  std::string(100000, 'x')};
    for (const std::string& value : values) {
        this->store->setString("s", value);
        EXPECT_EQ(this->store->getString("s", "fallback"), value);
        // Matters for the empty value, which must count as an entry and not as a missing key.
        EXPECT_TRUE(this->store->hasKey("s"));
    }
}

TYPED_TEST(KeyValueStoreTest, MissingKeyGivesFallback) {
    EXPECT_FALSE(this->store->hasKey("missing"));
    EXPECT_EQ(this->store->getInt("missing"), 0);
    EXPECT_EQ(this->store->getInt("missing", 7), 7);
    EXPECT_EQ(this->store->getFloat("missing"), 0.0f);
    EXPECT_EQ(this->store->getFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(this->store->getString("missing"), "");
    EXPECT_EQ(this->store->getString("missing", "dflt"), "dflt");
}

// A read must ask for the type that was written: the int 5 is not handed out as 5.0f, nor the
// string "5" as 5. The fallbacks differ from 5, so a silent conversion would fail here.
TYPED_TEST(KeyValueStoreTest, ReadAsAnotherTypeGivesFallback) {
    KeyValueStore& store = *this->store;
    store.setInt("i", 5);
    store.setFloat("f", 5.0f);
    store.setString("s", "5");
    EXPECT_EQ(store.getFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.getString("i", "fb"), "fb");
    EXPECT_EQ(store.getInt("f", -1), -1);
    EXPECT_EQ(store.getString("f", "fb"), "fb");
    EXPECT_EQ(store.getInt("s", -1), -1);
    EXPECT_EQ(store.getFloat("s", -1.0f), -1.0f);
    // The entry is still there under its own type.
    EXPECT_EQ(store.getInt("i"), 5);
}

TYPED_TEST(KeyValueStoreTest, WritingAnotherTypeReplacesTheEntry) {
    KeyValueStore& store = *this->store;
    store.setInt("x", 3);
    store.setString("x", "three");
    EXPECT_EQ(store.getInt("x", -1), -1);
    EXPECT_EQ(store.getString("x"), "three");
    store.setFloat("x", 3.5f);
    EXPECT_EQ(store.getString("x", "fb"), "fb");
    EXPECT_EQ(store.getFloat("x"), 3.5f);
    // One key holds one entry whatever its type, so three writes leave one name.
    EXPECT_EQ(store.keys(), std::vector<std::string>{"x"});
}

TYPED_TEST(KeyValueStoreTest, DeleteKeyRemovesOnlyThatKey) {
    KeyValueStore& store = *this->store;
    store.setInt("a", 1);
    store.setInt("b", 2);
    store.deleteKey("a");
    store.deleteKey("never-set");
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getInt("a", -1), -1);
    EXPECT_EQ(store.getInt("b"), 2);
    EXPECT_EQ(store.keys(), std::vector<std::string>{"b"});
}

TYPED_TEST(KeyValueStoreTest, DeleteAllEmptiesAndStoreStaysUsable) {
    KeyValueStore& store = *this->store;
    store.setInt("a", 1);
    store.setString("b", "two");
    store.deleteAll();
    EXPECT_TRUE(store.keys().empty());
    EXPECT_FALSE(store.hasKey("b"));
    store.setInt("a", 3);
    EXPECT_EQ(store.getInt("a"), 3);
}

// Keys that would change a query's meaning if formatted into SQL or matched with LIKE.
TYPED_TEST(KeyValueStoreTest, KeysAreStoredLiterallyAndListedSorted) {
    KeyValueStore& store = *this->store;
    // '_' (0x5F) sorts before 'b' (0x62), so a_c comes before abc, and the UTF-8 bytes of ü come
    // after all ASCII.
    const std::vector<std::string> keys = {
        "", "\"quoted\"", "%", "'", "'); DROP TABLE entries; --", "?1", "a_c", "abc", "ünï"};
    for (std::size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i));
    EXPECT_EQ(store.keys(), keys);  // already in byte order
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.getInt(keys[i], -1), static_cast<int>(i)) << keys[i];
    }
    // In a LIKE pattern _ stands for one character and % for a run of them, so a delete by pattern
    // would take abc as well, and a lookup of a% would find it.
    store.deleteKey("a_c");
    EXPECT_TRUE(store.hasKey("abc"));
    EXPECT_FALSE(store.hasKey("a%"));
}

TYPED_TEST(KeyValueStoreTest, ATransactionKeepsAllItsWritesOrNone) {
    KeyValueStore& store = *this->store;
    store.setInt("coins", 500);
    store.setInt("level", 0);
    {
        // Ends without commit, so its destructor puts back both overwritten values and the deleted
        // key: coins is 500 again, not 250 or missing.
        Transaction undone(store);
        store.setInt("coins", 250);
        store.setInt("level", 1);
        store.deleteKey("coins");
        EXPECT_FALSE(store.hasKey("coins"));  // the transaction's own writes read back
    }
    EXPECT_EQ(store.getInt("coins"), 500);
    EXPECT_EQ(store.getInt("level"), 0);
    {
        Transaction kept(store);
        store.setInt("coins", 250);
        store.setInt("level", 1);
        kept.commit();
    }
    EXPECT_EQ(store.getInt("coins"), 250);
    EXPECT_EQ(store.getInt("level"), 1);
}

// An inner scope that commits hands its writes to the outer one; one that does not
// undoes only its own.
TYPED_TEST(KeyValueStoreTest, NestedTransactionsJoinTheOuterOne) {
    KeyValueStore& store = *this->store;
    {
        Transaction outer(store);
        store.setInt("a", 1);
        {
            Transaction inner(store);
            store.setInt("b", 2);
            inner.commit();
        }
        {
            // Not committed: a goes back to 1, the value the outer scope wrote, and c vanishes,
            // while b from the committed inner scope stays.
            Transaction inner(store);
            store.setInt("a", 10);
            store.setInt("c", 3);
        }
        EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(store.getInt("a"), 1);
    }
    // The outer scope did not commit, so b is gone too, although its own inner scope did.
    EXPECT_TRUE(store.keys().empty());
    {
        Transaction outer(store);
        {
            Transaction inner(store);
            store.setInt("b", 2);
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(store.getInt("b"), 2);
}

}  // namespace
}  // namespace engine
