// One World::frame(1/60) of a busy play scene: 2,000 objects with three trivially updating
// components each, 500 still triggers along a road (a third of them in the runner's lane),
// a character controller running through them at 50 units/s over a solid floor, and 300
// pending delayed calls of which 100 repeat. BM_PhysicsStep times the contact step alone
// in the same scene, so the rest of a frame's cost shows as the difference.
//
// BM_FrameQuietTrack is the shape of a real track: the same scene, but only the first
// component of every 50th object updates (the rest hold data and hook into nothing per
// frame), and each frame a spawner adds a piece that is destroyed one second later.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

constexpr int kObjects = 2000;
constexpr int kTriggers = 500;
constexpr int kDelayedCalls = 300;
constexpr float kSpacing = 4.0f;
constexpr float kRoadEnd = kTriggers * kSpacing;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kQuietEvery = 50;  // in the quiet scene, objects with an updating component

// Data only: a component that does no per-frame work.
struct Prop : Component {
    int count = 0;
};

struct Tick : Prop {
    void update() override { ++count; }
};

// Adds a piece each frame and has it destroyed a second later.
struct Spawner : Component {
    std::int64_t spawned = 0;
    void update() override {
        World& world = World::current();
        GameObject& o = world.createObject("Piece");
        o.addComponent<Prop>();
        o.addComponent<Prop>();
        o.addComponent<Collider>().isTrigger = true;
        o.transform().setPosition({8.0f, 0.5f, static_cast<float>(spawned++ % kTriggers) * kSpacing});
        world.destroy(o, 1.0f);
    }
};

struct Run : Component {
    CharacterController* controller = nullptr;
    std::int64_t contacts = 0;
    void start() override { controller = gameObject().getComponent<CharacterController>(); }
    void update() override {
        const float dt = Time::deltaTime();
        controller->move(Vec3(0.0f, -2.0f * dt, 50.0f * dt));
        // Back to the start of the road: a teleport, so nothing on the way is swept.
        if (transform().position().z > kRoadEnd) transform().setPosition({0.0f, 0.5f, -2.0f});
    }
    void onTriggerEnter(Collider&) override { ++contacts; }
};

class PlayScene {
public:
    explicit PlayScene(bool quiet = false) : quiet_(quiet) {
        for (int i = 0; i < kObjects; ++i) addObject(i);
        if (quiet) world_.createObject("Spawner").addComponent<Spawner>();
        Collider& floor = world_.createObject("Floor").addComponent<Collider>();
        floor.transform().setPosition({0.0f, -0.5f, kRoadEnd * 0.5f});
        floor.setSize({12.0f, 1.0f, kRoadEnd + 20.0f});
        GameObject& runner = world_.createObject("Runner");
        runner.setTag("Player");
        runner.transform().setPosition({0.0f, 0.5f, -2.0f});
        auto& cc = runner.addComponent<CharacterController>();
        cc.radius = 0.4f;
        cc.height = 1.0f;
        run_ = &runner.addComponent<Run>();
        for (int i = 0; i < 120; ++i) world_.frame(kFrame);  // settle: starts done, runner on the floor
    }

    World& world() { return world_; }
    std::int64_t contacts() const { return run_->contacts; }

private:
    void addObject(int i) {
        GameObject& o = world_.createObject("Object" + std::to_string(i));
        Prop* first = nullptr;
        for (int k = 0; k < 3; ++k) {
            const bool updates = !quiet_ || (k == 0 && i % kQuietEvery == 0);
            Prop& c = updates ? o.addComponent<Tick>() : o.addComponent<Prop>();
            if (k == 0) first = &c;
        }
        if (i < kTriggers) {
            // Coins in three lanes along the road.
            o.setTag("Coin");
            o.transform().setPosition({static_cast<float>(i % 3 - 1) * 2.0f, 0.5f, static_cast<float>(i) * kSpacing});
            o.addComponent<Collider>().isTrigger = true;
        } else {
            o.transform().setPosition({static_cast<float>(i % 40) * 3.0f - 60.0f, 5.0f, static_cast<float>(i)});
        }
        if (i >= kDelayedCalls) return;
        if (i % 3 == 0)
            first->invokeRepeating("Pulse", 0.1f, 0.25f + 0.01f * static_cast<float>(i % 50), [first] { ++first->count; });
        else
            first->invoke("Later", 1.0e6f, [first] { ++first->count; });
    }

    bool quiet_;
    World world_;
    Run* run_ = nullptr;
};

void runFrames(benchmark::State& state, bool quiet) {
    PlayScene scene(quiet);
    const std::int64_t before = scene.contacts();
    for (auto _ : state) scene.world().frame(kFrame);
    state.counters["contacts_per_frame"] =
        static_cast<double>(scene.contacts() - before) / static_cast<double>(state.iterations());
    state.counters["live_objects"] = static_cast<double>(scene.world().liveObjectCount());
    state.counters["updating"] = static_cast<double>(scene.world().findObjectsOfType<Tick>().size());
}

void BM_Frame(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_FrameQuietTrack(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_FrameQuietTrack)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep(benchmark::State& state) {
    PlayScene scene;
    PhysicsWorld& physics = scene.world().physics();
    for (auto _ : state) physics.step(Time::fixedDeltaTime());
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
