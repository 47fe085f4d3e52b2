// Frame time on the CPU rasteriser: 5,000 props in 50 differently sized meshes at
// 1280x720 offscreen, with fog. Goal: under 16 ms a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include <epoxy/gl.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;

constexpr int kMeshes = 50;
constexpr int kObjects = 5000;

enum class Props { Boxes, BoxesAndCylinders };

// Boxes only, or half of the meshes 16-sided cylinders (three times the vertices).
MeshPtr sizedMesh(int i, Props props) {
    const float s = 0.4f + 0.025f * static_cast<float>(i);
    const Mat4 scale = glm::scale(Mat4(1.0f), Vec3(s, 1.5f * s, s));
    const bool cylinder = props == Props::BoxesAndCylinders && i % 2;
    return meshes::compound("bench" + std::to_string(i), {{cylinder ? meshes::cylinder(16) : meshes::box(), scale}});
}

// A road's worth of props ahead of a runner's camera: 50 wide, 100 deep.
void buildScene(World& world, Props props) {
    std::vector<MeshPtr> shapes;
    for (int i = 0; i < kMeshes; ++i) shapes.push_back(sizedMesh(i, props));
    for (int i = 0; i < kObjects; ++i) {
        GameObject& o = world.createObject("prop");
        const int column = i % 50, row = i / 50;
        o.transform().setPosition({static_cast<float>(column - 25) * 1.2f, 0.0f, 2.0f + static_cast<float>(row) * 2.0f});
        o.transform().setEulerAngles({0.0f, static_cast<float>(i * 37 % 360), 0.0f});
        const Vec4 color{0.3f + 0.5f * static_cast<float>(column) / 50, 0.4f, 0.8f - 0.5f * static_cast<float>(row) / 100, 1};
        o.addComponent<MeshRenderer>(shapes[static_cast<size_t>((column + row) % kMeshes)], Material{.color = color});
    }
    GameObject& eye = world.createObject("camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 6, -8});
    eye.transform().setEulerAngles({15, 0, 0});
    eye.addComponent<Camera>().farClipPlane = 300;
    RenderSettings::current().fog = true;
    RenderSettings::current().fogEndDistance = 250;
}

void runFrames(benchmark::State& state, Props props, bool moving) {
    setenv("LP_NUM_THREADS", "2", 0);  // an explicit setting wins, for comparisons
    std::string error;
    auto window = Window::open({.width = 1280, .height = 720, .headless = true}, &error);
    if (!window) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    auto renderer = Renderer::create(*window, &error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    World world;
    buildScene(world, props);
    const auto& renderers = MeshRenderer::enabledRenderers();
    float t = 0;
    for (auto _ : state) {
        if (moving) {
            // Every prop moves, so every world matrix is rebuilt, as on a scrolling road.
            t += 0.01f;
            for (MeshRenderer* r : renderers) r->transform().translate({0, 0, t > 1 ? -1.0f : 0.01f});
            if (t > 1) t = 0;
        }
        renderer->render(world);
        glFinish();  // the rasteriser's threads must be done for the time to count
    }
    state.counters["draw_calls"] = renderer->stats().drawCalls;
    state.counters["instances"] = renderer->stats().instances;
    state.counters["culled"] = renderer->stats().culled;
    state.counters["lp_threads"] = std::atoi(std::getenv("LP_NUM_THREADS"));
    RenderSettings::reset();
}

void BM_RenderBoxes(benchmark::State& state) { runFrames(state, Props::Boxes, false); }
void BM_RenderBoxesAndCylinders(benchmark::State& state) { runFrames(state, Props::BoxesAndCylinders, false); }
void BM_RenderMovingBoxes(benchmark::State& state) { runFrames(state, Props::Boxes, true); }

BENCHMARK(BM_RenderBoxes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderBoxesAndCylinders)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderMovingBoxes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
