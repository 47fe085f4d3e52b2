// Scenes, loads, surviving objects, finding, templates and checked references.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/core/Probe.h"

namespace {

using namespace coretest;
using engine::GameObject;
using engine::Scene;
using engine::Vec3;
using engine::World;

// The usual single-instance manager: the first one survives loads, later copies remove
// themselves as they wake.
struct Manager : engine::Component {
    // Shared by all worlds in the process, so a test that uses it clears it first.
    static inline Manager* instance = nullptr;
    void awake() override {
        // A later copy destroys its whole object, children included, and returns before it can
        // replace the survivor or become persistent itself.
        if (instance && instance != this) {
            World::current().destroy(gameObject());
            return;
        }
        instance = this;
        World::current().dontDestroyOnLoad(gameObject());
    }
    void onDestroy() override {
        // Copies run this hook too; without the check, a departing copy would clear the survivor's
        // pointer.
        if (instance == this) instance = nullptr;
    }
};

void addManager(Scene& s) {
    GameObject& m = s.createObject("Manager");
    m.addComponent<Manager>();
    // The child lets a test see that a copy's removal takes its tree along.
    s.createObject("Panel", &m);
}

// Walks the active and the persistent scene without asking whether an object is active, so unlike
// `find` it also counts hidden objects.
size_t countNamed(World& world, const std::string& name) {
    size_t n = 0;
    for (const Scene* s : {&world.activeScene(), &world.persistentScene()})
        for (const auto& o : s->objects()) n += o->name() == name;
    return n;
}

TEST(Scenes, LoadWaitsForTheEndOfTheFrameAndAtStartUpRunsAtOnce) {
    World world;
    Log log;
    world.registerScene("A", [&](Scene& s) { s.createObject("a").addComponent<Probe>(log, "a", false); });
    world.registerScene("B", [&](Scene& s) { s.createObject("b").addComponent<Probe>(log, "b", false); });
    // Outside a frame the load is done when the call returns: the objects are awake and enabled,
    // while `start` waits for the first frame.
    world.loadScene("A");
    EXPECT_EQ(world.activeScene().name(), "A");
    EXPECT_EQ(take(log), "a.awake a.onEnable");

    Probe& a = *world.find("a")->getComponent<Probe>();
    // Asking from inside a hook only records the wish; the running scene stays whole until its
    // frame is over.
    a.on["start"] = [&] {
        world.loadScene("B");
        EXPECT_EQ(world.pendingScene(), "B");
        EXPECT_EQ(world.activeScene().name(), "A");
    };
    world.frame(kFrame);
    // The old scene is taken down completely before the new one wakes. There is no "b.start" yet,
    // as that belongs to the next frame.
    EXPECT_EQ(take(log), "a.start a.onDisable a.onDestroy b.awake b.onEnable");
    EXPECT_EQ(world.activeScene().name(), "B");
    EXPECT_EQ(world.pendingScene(), "");

    engine::log::Capture errors;  // an error, printed with the debug log off
    // An unknown name leaves the current scene in place and reports an error.
    world.loadScene("Nowhere");
    EXPECT_TRUE(errors.has("Nowhere"));
    EXPECT_EQ(world.activeScene().name(), "B");
}

TEST(Scenes, SurvivorsKeepTheirTreeAndEverythingElseIsDestroyed) {
    World world;
    Log log;
    world.registerScene("Level", [&](Scene& s) {
        GameObject& keep = s.createObject("Keep");
        keep.addComponent<Probe>(log, "Keep", false);
        s.createObject("KeepChild", &keep).addComponent<Probe>(log, "KeepChild", false);
        GameObject& drop = s.createObject("Drop");
        drop.addComponent<Probe>(log, "Drop", false);
        s.createObject("DropChild", &drop).addComponent<Probe>(log, "DropChild", false);
    });
    world.loadScene("Level");
    world.dontDestroyOnLoad(*world.find("KeepChild"));  // takes its root along
    GameObject& carried = world.createObject("Carried");
    // Only the parent link makes this object a survivor; it was created in the active scene.
    carried.setParent(world.find("Keep"));  // joins its parent's scene
    world.frame(kFrame);
    // Throws away the hooks logged so far, so that the next comparison holds the reload alone.
    take(log);

    world.loadScene("Level");
    // All disabling comes before any destroying. The surviving Keep and KeepChild get no hook at
    // all; the Keep lines here come from the fresh copies the scene builds.
    EXPECT_EQ(take(log),
              "Drop.onDisable DropChild.onDisable Drop.onDestroy DropChild.onDestroy "
              "Keep.awake Keep.onEnable KeepChild.awake KeepChild.onEnable "
              "Drop.awake Drop.onEnable DropChild.awake DropChild.onEnable");
    EXPECT_EQ(world.persistentScene().objectCount(), 3u);
    EXPECT_EQ(&carried.scene(), &world.persistentScene());
    EXPECT_EQ(countNamed(world, "Keep"), 2u);
    EXPECT_EQ(countNamed(world, "Drop"), 1u);
    // Three survivors, Keep, KeepChild and Carried, and the four objects the reload built.
    EXPECT_EQ(world.liveObjectCount(), 7u);
}

TEST(Scenes, DuplicateSingletonRemovesItselfOnEveryLoad) {
    Manager::instance = nullptr;
    World world;
    world.registerScene("Menu", addManager);
    world.registerScene("Game", addManager);
    world.loadScene("Menu");
    Manager* first = Manager::instance;
    ASSERT_NE(first, nullptr);
    for (const char* scene : {"Game", "Menu", "Game"}) {
        SCOPED_TRACE(scene);
        world.loadScene(scene);
        // A copy destroyed in `awake` is freed only at the end of a frame, so the counts are taken
        // after one.
        world.frame(kFrame);
        EXPECT_EQ(Manager::instance, first);
        EXPECT_EQ(countNamed(world, "Manager"), 1u);
        EXPECT_EQ(countNamed(world, "Panel"), 1u);
        EXPECT_EQ(world.findObjectsOfType<Manager>().size(), 1u);
    }
    // Destroyed in play, the survivor lets go of the static.
    world.destroy(first->gameObject());
    world.frame(kFrame);
    EXPECT_EQ(Manager::instance, nullptr);
}

TEST(Scenes, FindSeesOnlyActiveObjectsThatStay) {
    World world;
    GameObject& on = world.createObject("Player");
    on.setTag("Player");
    on.addComponent<Marker>();
    GameObject& off = world.createObject("Hidden");
    off.setTag("Player");
    off.setActive(false);
    off.addComponent<Marker>();
    // Active by its own flag but under an inactive parent, which is enough to hide it from
    // finding.
    GameObject& underOff = world.createObject("UnderHidden", &off);
    underOff.addComponent<Marker>();
    GameObject& kept = world.createObject("Kept");
    kept.setTag("Player");
    world.dontDestroyOnLoad(kept);

    EXPECT_EQ(world.find("Player"), &on);
    EXPECT_EQ(world.find("Hidden"), nullptr);
    EXPECT_EQ(world.find("UnderHidden"), nullptr);
    EXPECT_EQ(world.find("Kept"), &kept);
    // Two active objects carry the tag and the one in the active scene comes first; the hidden one
    // is passed over though it has the tag as well.
    EXPECT_EQ(world.findWithTag("Player"), &on);
    EXPECT_EQ(world.findAllWithTag("Player"), (std::vector<GameObject*>{&on, &kept}));
    EXPECT_EQ(world.findObjectsOfType<Marker>(), (std::vector<Marker*>{on.getComponent<Marker>()}));

    world.destroy(on);  // gone for finding at once, freed at the end of the frame
    EXPECT_EQ(world.find("Player"), nullptr);
    EXPECT_EQ(world.findObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(world.findWithTag("Player"), &kept);
    off.setActive(true);
    EXPECT_EQ(world.find("UnderHidden"), &underOff);
}

TEST(Scenes, InstantiateBuildsAFreshTreeFromAPrefab) {
    World world;
    Log log;
    // The function fills in a root that already exists; it runs again for each instance, so no two
    // instances share objects.
    engine::Prefab coin{"Coin", [&](GameObject& root) {
                            root.addComponent<Probe>(log, "Coin", false);
                            GameObject& mesh = World::current().createObject("Mesh", &root);
                            mesh.transform().setLocalPosition({0, 1, 0});
                        }};
    GameObject& holder = world.createObject("Holder");
    holder.transform().setPosition({10, 0, 0});
    // A quarter turn about the vertical axis points forward to the right, and leaves the mesh
    // directly above the root: (1, 2, 3) plus (0, 1, 0) is (1, 3, 3).
    GameObject& a = world.instantiate(coin, {1, 2, 3}, engine::eulerDegrees(0, 90, 0));
    // The position is given in world space even with a parent: 11 under a holder at 10 becomes a
    // local 1.
    GameObject& b = world.instantiate(coin, {11, 0, 5}, {}, &holder.transform());
    // The hooks run inside `instantiate`, before any frame.
    EXPECT_EQ(take(log), "Coin.awake Coin.onEnable Coin.awake Coin.onEnable");
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.name(), "Coin");
    EXPECT_NEAR(glm::distance(a.transform().position(), Vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(a.transform().forward(), engine::kRight), 0.0f, 1e-5f);
    ASSERT_NE(a.transform().find("Mesh"), nullptr);
    EXPECT_NEAR(glm::distance(a.transform().find("Mesh")->position(), Vec3(1, 3, 3)), 0.0f, 1e-5f);
    EXPECT_EQ(b.transform().parent(), &holder.transform());
    EXPECT_NEAR(glm::distance(b.transform().localPosition(), Vec3(1, 0, 5)), 0.0f, 1e-5f);
    // The holder, two coins and a mesh under each.
    EXPECT_EQ(world.liveObjectCount(), 5u);
}

TEST(Scenes, RefsTurnNullWhenTheirObjectGoes) {
    // Declared outside the block so that they outlive the world they point into.
    engine::Ref<> objectRef;
    engine::Ref<Marker> componentRef;
    {
        World world;
        GameObject& o = world.createObject("O");
        objectRef = &o;
        componentRef = &o.addComponent<Marker>();
        engine::Ref<> empty;
        EXPECT_FALSE(empty);
        EXPECT_EQ(objectRef.get(), &o);

        world.destroy(o);
        EXPECT_TRUE(objectRef);  // until the end of the frame
        world.frame(kFrame);
        EXPECT_FALSE(objectRef);
        EXPECT_EQ(componentRef.get(), nullptr);

        // Never destroyed by hand, so it is the end of the world that has to clear the reference.
        GameObject& kept = world.createObject("Kept");
        objectRef = &kept;
        EXPECT_TRUE(objectRef);
    }
    EXPECT_FALSE(objectRef);
    World next;  // ids are never reused, so the old reference stays null
    // New objects give a stale reference something it could wrongly match.
    for (int i = 0; i < 10; ++i) next.createObject("x");
    EXPECT_FALSE(objectRef);
}

TEST(Scenes, ReparentingFollowsTheParentsActiveState) {
    World world;
    Log log;
    GameObject& off = world.createObject("Off");
    off.setActive(false);
    Probe& p = addProbe(world, log, "P", nullptr, false);
    take(log);
    // P's own flag stays on; only the inactive parent switches it off, so moving it back to the
    // root enables it again without another `awake`.
    p.transform().setParent(&off.transform());
    EXPECT_FALSE(p.gameObject().activeInHierarchy());
    p.gameObject().setParent(nullptr);
    EXPECT_TRUE(p.gameObject().activeInHierarchy());
    EXPECT_EQ(take(log), "P.onDisable P.onEnable");
}

TEST(Scenes, ThousandsOfObjectsComeAndGoWithoutLeaks) {
    World world;
    Log log;
    world.registerScene("Empty", [](Scene&) {});
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<GameObject*> roots;
        for (int i = 0; i < 2000; ++i) {
            GameObject& o = world.createObject("o");
            o.addComponent<Marker>();
            Probe& p = o.addComponent<Probe>(log, "p", false);
            // Roots with i % 4 of 0 or 1 repeat, so half of the 1000 repeating probes sit on odd
            // roots, which are destroyed below.
            if (i % 4 < 2) p.invokeRepeating("tick", 0.0f, 0.1f, [] {});
            world.createObject("child", &o).addComponent<Marker>();
            roots.push_back(&o);
        }
        world.frame(kFrame);
        // 2000 roots with one child each.
        EXPECT_EQ(world.liveObjectCount(), 4000u);
        for (size_t i = 1; i < roots.size(); i += 2) world.destroy(*roots[i]);
        world.frame(kFrame);
        EXPECT_EQ(world.liveObjectCount(), 2000u);
        // Only the repeats on roots with i % 4 == 0 are left, 500 of them: a repeat ends with its
        // component.
        EXPECT_EQ(world.scheduler().invokeCount(), 500u);
        // Loaded between frames, the empty scene clears the remaining 1000 trees at once, so the
        // counts need no further frame.
        world.loadScene("Empty");
        EXPECT_EQ(world.liveObjectCount(), 0u);
        EXPECT_EQ(world.scheduler().invokeCount(), 0u);
        EXPECT_EQ(world.findObjectsOfType<Marker>().size(), 0u);
        log.clear();
    }
}

}  // namespace
