// The one registered object per class: who a second object leaves registered, how long the
// registered one lives, and the reset every such class adds to the list.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"

namespace {

using engine::Duplicate;
using engine::Lifetime;

// One class per rule, as the game's managers declare theirs.
template <Duplicate Rule, Lifetime Life>
struct Manager : engine::Component, engine::Singleton<Manager<Rule, Life>> {
    // Holds what `claim` answered in `awake` and is not updated later, so a replaced object still
    // reads true; `instance` tells who is registered now.
    bool registered = false;
    // `this->` is needed because the `Singleton` base depends on the template parameters, so the
    // compiler would not look for a bare `claim` there.
    void awake() override { registered = this->claim(Rule, Life); }
};
using Latest = Manager<Duplicate::Replaces, Lifetime::Scene>;
using FirstStays = Manager<Duplicate::DestroysItself, Lifetime::Session>;
using FirstStaysInScene = Manager<Duplicate::DestroysItself, Lifetime::Scene>;
using StandsAside = Manager<Duplicate::StandsAside, Lifetime::Scene>;

// A class with statics of its own beside its instance.
struct Counter : engine::Component, engine::Singleton<Counter> {
    static inline int counted = 0;
    void awake() override { claim(); }
    static void resetStatics() {
        // This function hides the inherited one of the same name, so the base's reset has to be
        // called by its qualified name, or `instance` would stay set.
        Singleton::resetStatics();
        counted = 0;
    }
};

class SingletonTest : public testing::Test {
protected:
    // The registered instances are statics that outlive each test's world, so they are cleared
    // before the first scene loads and again in the destructor.
    SingletonTest() {
        engine::singletons::resetAll();
        world.registerScene("A", [](engine::Scene&) {});
        world.registerScene("B", [](engine::Scene&) {});
        world.loadScene("A");
    }
    // The body runs before the member `world` is destroyed, so the fields are cleared while the
    // objects still exist.
    ~SingletonTest() override { engine::singletons::resetAll(); }

    // `awake` has run by the time this returns, so tests can read `registered` and `instance`
    // without a frame in between.
    template <class T>
    T& make(const char* name) {
        return world.activeScene().createObject(name).addComponent<T>();
    }
    // Tests that destroy an object or load a scene run one frame before they check the outcome.
    void frame() { world.frame(1.0f / 60); }

    engine::World world;
};

TEST_F(SingletonTest, TheLastToClaimIsTheInstanceAndOnlyItsEndClearsIt) {
    Latest& first = make<Latest>("first");
    EXPECT_EQ(Latest::instance, &first);
    Latest& second = make<Latest>("second");
    EXPECT_EQ(Latest::instance, &second);
    EXPECT_TRUE(first.registered);
    // `first` was replaced but is still alive; its end must leave the field alone because the
    // field now points to `second`.
    world.destroy(first.gameObject());
    frame();
    EXPECT_EQ(Latest::instance, &second) << "an object no longer registered clears nothing";
    world.destroy(second.gameObject());
    frame();
    EXPECT_EQ(Latest::instance, nullptr) << "the registered one went";
}

TEST_F(SingletonTest, UnderDestroysItselfTheFirstStaysAndTheSecondObjectGoes) {
    FirstStays& first = make<FirstStays>("first");
    FirstStays& second = make<FirstStays>("second");
    // The id is taken before the frame, since the reference is no longer usable once the object
    // has destroyed itself.
    const std::uint32_t secondId = second.gameObject().id();
    EXPECT_TRUE(first.registered);
    EXPECT_FALSE(second.registered);
    frame();
    EXPECT_EQ(FirstStays::instance, &first);
    EXPECT_FALSE(world.isAlive(secondId)) << "the second object destroyed itself";
}

TEST_F(SingletonTest, ASessionObjectOutlivesItsSceneAndASceneObjectDoesNot) {
    FirstStays& session = make<FirstStays>("session");
    make<FirstStaysInScene>("scene");
    world.loadScene("B");
    frame();
    EXPECT_EQ(FirstStays::instance, &session);
    // Registering for the session moved the object to the persistent scene, which is why loading B
    // did not take it along.
    EXPECT_EQ(&session.gameObject().scene(), &world.persistentScene());
    EXPECT_EQ(FirstStaysInScene::instance, nullptr) << "went with its scene";

    EXPECT_FALSE(make<FirstStays>("later").registered) << "the next scene's copy";
    frame();
    EXPECT_EQ(FirstStays::instance, &session);
}

TEST_F(SingletonTest, UnderStandsAsideTheSecondObjectStaysUnregistered) {
    StandsAside& first = make<StandsAside>("first");
    StandsAside& second = make<StandsAside>("second");
    frame();
    EXPECT_EQ(StandsAside::instance, &first);
    EXPECT_FALSE(second.registered);
    EXPECT_TRUE(world.isAlive(second.gameObject().id()));
    world.destroy(first.gameObject());
    frame();
    EXPECT_EQ(StandsAside::instance, nullptr) << "the one aside does not take over by itself";
}

TEST_F(SingletonTest, FoundAdoptsTheSceneObjectAndKeepsItForTheSessionWhenAsked) {
    make<FirstStays>("first");
    // Clears only the field; the object lives on in the world, so `found` has to look for it
    // there.
    FirstStays::resetStatics();
    FirstStays* adopted = FirstStays::found(Lifetime::Session);
    ASSERT_NE(adopted, nullptr);
    EXPECT_EQ(&adopted->gameObject().scene(), &world.persistentScene());

    make<Latest>("latest");
    Latest::resetStatics();
    // Without a lifetime argument the adopted object stays in its own scene, unlike the session
    // case above.
    Latest* found = Latest::found();
    ASSERT_NE(found, nullptr);
    EXPECT_NE(&found->gameObject().scene(), &world.persistentScene());
    world.destroy(found->gameObject());
    frame();
    EXPECT_EQ(Latest::instance, nullptr) << "an adopted object clears the field when it goes";
}

TEST_F(SingletonTest, ResetAllPutsBackEveryClassAndItsOwnStatics) {
    make<Latest>("latest");
    Counter& counter = make<Counter>("counter");
    // A value other than the reset one, so the check for 0 below proves something.
    Counter::counted = 3;
    ASSERT_EQ(Counter::instance, &counter);
    engine::singletons::resetAll();
    EXPECT_EQ(Latest::instance, nullptr);
    EXPECT_EQ(Counter::instance, nullptr);
    EXPECT_EQ(Counter::counted, 0) << "the class's own reset ran";
    Latest& next = make<Latest>("next");
    EXPECT_EQ(Latest::instance, &next) << "claimable again after the reset";
}

}  // namespace
