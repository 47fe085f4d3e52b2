// The one registered object per class, and the reset every such class adds to the list.
#include <gtest/gtest.h>

#include "engine/core/Singleton.h"

namespace {

struct Manager : engine::Singleton<Manager> {
    void awake() { claim(); }
};

TEST(Singleton, TheLastToClaimIsTheInstanceAndOnlyItsEndClearsIt) {
    Manager::resetStatics();
    {
        Manager first;
        first.awake();
        EXPECT_EQ(Manager::instance, &first);
        {
            Manager second;
            second.awake();
            EXPECT_EQ(Manager::instance, &second);
        }
        EXPECT_EQ(Manager::instance, nullptr) << "the registered one went";
        Manager third;
        third.awake();
        {
            Manager bystander;  // never claims
        }
        EXPECT_EQ(Manager::instance, &third) << "an object that never claimed clears nothing";
    }
    EXPECT_EQ(Manager::instance, nullptr);
}

TEST(Singleton, ResetAllClearsEveryClassThatUsesIt) {
    Manager kept;
    kept.awake();
    engine::singletons::resetAll();
    EXPECT_EQ(Manager::instance, nullptr);
    Manager next;
    next.awake();
    EXPECT_EQ(Manager::instance, &next) << "claimable again after the reset";
}

}  // namespace
