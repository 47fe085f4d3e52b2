#include "app/App.h"

#include <chrono>
#include <cstdio>

#include "content/Scenes.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void App::openSaveStore() {
    const std::filesystem::path dir =
        options_.dataDir.empty() ? engine::defaultDataDir() : std::filesystem::path(options_.dataDir);
    engine::OpenResult opened = engine::openSaveStore(dir);
    engine::installPrefs(std::move(opened.store));
}

bool App::finished() const {
    // Counted on frame time, so a run paused at time scale 0 still ends.
    return options_.seconds && engine::Time::unscaledTime() >= *options_.seconds;
}

int App::run() {
    engine::random::seed(options_.seed.value_or(
        static_cast<unsigned long long>(std::chrono::system_clock::now().time_since_epoch().count())));
    openSaveStore();

    engine::World world;
    content::registerScenes(world);
    world.loadScene(options_.scene);

    const auto start = std::chrono::steady_clock::now();
    while (!finished()) {
        const auto frameStart = std::chrono::steady_clock::now();
        world.frame(kHeadlessFrame);
        stats_.simMs += msSince(frameStart);
        ++stats_.frames;
    }
    stats_.wallMs = msSince(start);
    stats_.gameSeconds = engine::Time::time();
    if (options_.stats) std::printf("%s\n", statsJson(stats_, world).c_str());
    return 0;
}
