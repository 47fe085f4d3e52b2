// A purchase or reward stopped at any one of its writes (as a killed game stops) leaves the
// save exactly as it was before it: never coins paid without the goods, or goods without
// the price.
#include <functional>
#include <map>
#include <tuple>

#include "engine/storage/MemoryStore.h"
#include "progression/DailyChallengesPopup.h"
#include "progression/Mission.h"
#include "progression/PowerUpgradeManager.h"
#include "tests/menus/MenuFixture.h"

namespace menu_test {
namespace {

// Thrown in place of a write. It derives from nothing, so a handler for std::exception lets it
// through and it reaches the test's own catch.
struct Stopped {};

// A store in memory that throws at its Nth write from when it is armed, the write undone.
class StoppingStore final : public engine::KeyValueStore {
public:
    // Counts from the moment of arming: 1 stops the very next write, and the writes of the
    // preparation before it don't count.
    void stopAtWrite(int n) { writesLeft_ = n; }
    int writesSeen() const { return writesSeen_; }

    bool hasKey(const std::string& key) const override { return inner_.hasKey(key); }
    int getInt(const std::string& key, int fallback) const override { return inner_.getInt(key, fallback); }
    float getFloat(const std::string& key, float fallback) const override { return inner_.getFloat(key, fallback); }
    std::string getString(const std::string& key, const std::string& fallback) const override {
        return inner_.getString(key, fallback);
    }
    // In this and the other writing calls the comma runs count() first, so a throw leaves inner_
    // without the stopped write.
    void setInt(const std::string& key, int value) override { count(), inner_.setInt(key, value); }
    void setFloat(const std::string& key, float value) override { count(), inner_.setFloat(key, value); }
    void setString(const std::string& key, const std::string& value) override { count(), inner_.setString(key, value); }
    void deleteKey(const std::string& key) override { count(), inner_.deleteKey(key); }
    void deleteAll() override { count(), inner_.deleteAll(); }
    std::vector<std::string> keys() const override { return inner_.keys(); }
    // Transaction bounds pass straight through uncounted, so a stop falls on a write and not on
    // the begin or the end.
    void beginTransaction() override { inner_.beginTransaction(); }
    void endTransaction(bool commit) override { inner_.endTransaction(commit); }

private:
    // Armed with 2, the first write takes writesLeft_ to 1 and goes through; the second takes it
    // to 0 and throws. From then on it stays 0, so later writes pass again. The stopped write is
    // counted in writesSeen_ too.
    void count() {
        ++writesSeen_;
        if (writesLeft_ > 0 && --writesLeft_ == 0) throw Stopped();
    }

    engine::MemoryStore inner_;
    int writesLeft_ = 0;  // 0: never stops
    int writesSeen_ = 0;
};

// Every entry with its value however it reads.
using Contents = std::map<std::string, std::tuple<int, float, std::string>>;
// Each key is read as all three types, so the comparison needs no knowledge of how it was stored.
// Two equal maps mean no entry was added, removed or changed.
Contents contents(const engine::KeyValueStore& store) {
    Contents all;
    for (const std::string& key : store.keys())
        all[key] = {store.getInt(key, -7), store.getFloat(key, -7.0f), store.getString(key, "?")};
    return all;
}

// Null for a null object and for one without a parent, so the result of a search can go in
// unchecked.
GameObject* parentOf(GameObject* object) {
    engine::Transform* parent = object ? object->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

struct Purchase {
    const char* name;
    std::function<void(MenuWorld&)> prepare;  // up to the moment before the press
    std::function<void(MenuWorld&)> press;
};

const Purchase kPurchases[] = {
    {"upgrade",
     [](MenuWorld& m) {
         m.stats().CoinsCount(1000);
         m.open("OnShopButtonClicked");
     },
     [](MenuWorld&) { PowerUpgradeManager::Instance()->OnPowerUpUpgradeButtonClick(0); }},
    {"runner",
     [](MenuWorld& m) {
         m.stats().CoinsCount(100000);
         m.open("OnCharacterSelectButtonClicked");
         m.menu().OnNextCharacterCalled();
     },
     [](MenuWorld& m) { m.menu().OnCharacterSelectedCallback(); }},
    {"mission reward",
     [](MenuWorld& m) {
         engine::prefs().setString("Mission0", "Unlocked");
         m.open("OnMissionButtonClicked");
     },
     [](MenuWorld&) {
         // The press is found on a child object; the Mission component sits on its parent, the
         // row.
         GameObject* row = parentOf(engine::ui::findVisible("MissionClick(0)").object);
         ASSERT_NE(row, nullptr);
         row->getComponent<Mission>()->MissionClick(0);
     }},
    {"daily reward",
     [](MenuWorld& m) {
         m.stats().RewardDailyChallenge(1);
         m.stats().GetRewardDailyChallenge(3);
     },
     [](MenuWorld&) { DailyChallengesPopup::instance()->rewardBtnClick(); }},
};

class PurchaseAtomicity : public testing::TestWithParam<Purchase> {};

// Tries each write in turn. For a press of three writes, passes 1 to 3 are stopped and must leave
// the save as it was, and pass 4 runs to the end and breaks the loop. Each pass builds and
// prepares a new store and menu, so nothing half done by a stopped press reaches the next one.
TEST_P(PurchaseAtomicity, StoppedAtAnyWriteItLeavesTheSaveAsItWas) {
    int stopAt = 1;
    for (;; ++stopAt) {
        auto owned = std::make_unique<StoppingStore>();
        // Taken before the move, since `owned` gives the store up to the menu, which must outlive
        // the uses below.
        StoppingStore& store = *owned;
        MenuWorld menu(std::move(owned));
        GetParam().prepare(menu);
        const Contents before = contents(store);
        const int writesBefore = store.writesSeen();
        store.stopAtWrite(stopAt);
        try {
            GetParam().press(menu);
        } catch (const Stopped&) {
            EXPECT_EQ(contents(store), before) << "stopped at write " << stopAt;
            continue;
        }
        EXPECT_NE(contents(store), before) << "the press changed nothing";
        // A press with one write would pass the loop even without a transaction and so prove
        // nothing.
        EXPECT_GE(store.writesSeen() - writesBefore, 2) << "a single write needs no transaction";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Purchases, PurchaseAtomicity, testing::ValuesIn(kPurchases),
                         [](const testing::TestParamInfo<Purchase>& info) {
                             std::string name;
                             // Test names may not hold spaces: "mission reward" becomes
                             // "missionreward".
                             for (const char* c = info.param.name; *c; ++c)
                                 if (*c != ' ') name += *c;
                             return name;
                         });

}  // namespace
}  // namespace menu_test
