/*
 * Turns a finished run into one line of JSON. The caller fills a RunStats with totals; statsJson
 * divides them into means, adds live figures from the world, the process and the save store, and
 * stamps the line with stateHash. The hash walks the active scene, then the persistent one, then
 * the saved keys, so it depends on the order in which each of them lists its contents. Nothing is
 * kept between calls.
 */
#include "app/RunStats.h"

#include <sys/resource.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#endif

#include <cinttypes>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/GameManager.h"

namespace {

// Running hash: each byte is XORed in and then multiplied, so the order of the calls matters as
// much as their values.
struct Fnv {
    std::uint64_t h = 1469598103934665603ULL;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
    }
    // The terminating zero is hashed too, so "ab" then "c" differs from "a" then "bc".
    void text(const std::string& s) { bytes(s.data(), s.size() + 1); }
    void number(std::int64_t v) { bytes(&v, sizeof v); }
    void vec(const engine::Vec3& v) {
        // Rounding to thousandths hides tiny float noise: 1.2341 and 1.2344 both hash as 1234.
        for (int i = 0; i < 3; ++i) number(std::llround(v[i] * 1000.0));
    }
};

void hashScene(Fnv& f, const engine::Scene& scene) {
    f.text(scene.name());
    for (const auto& o : scene.objects()) {
        f.text(o->name());
        f.text(o->tag());
        f.number(o->activeSelf() ? 1 : 0);
        f.vec(o->transform().position());
        f.vec(o->transform().eulerAngles());
    }
}

// The balance and best score as the game holds them, so a check from outside sees what
// the player sees.
void addProgress(nlohmann::ordered_json& j) {
    j["balance"] = engine::prefs().getInt("coins", 0);  // GameStats::CoinsCount without its default write
    j["best_score"] = GameManager::bestScore;
}

}  // namespace

std::uint64_t stateHash(engine::World& w) {
    Fnv f;
    hashScene(f, w.activeScene());
    hashScene(f, w.persistentScene());
    engine::KeyValueStore& store = engine::prefs();
    // A key doesn't tell its type here, so each is read as text, whole number and float, with
    // fixed defaults.
    for (const std::string& key : store.keys()) {
        f.text(key);
        f.text(store.getString(key, ""));
        f.number(store.getInt(key, 0));
        f.number(std::llround(store.getFloat(key, 0.0f) * 1000.0));
    }
    return f.h;
}

double peakRssMb() {
#ifdef __EMSCRIPTEN__
    // The page's memory only grows, so its size is the peak.
    return static_cast<double>(emscripten_get_heap_size()) / (1024.0 * 1024.0);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
#endif
}

double processCpuSeconds() {
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0.0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

namespace {

// The figures a player feels: missed frames, the frame rate, CPU per game second, and
// the render's means per rendered frame.
void addFrameFigures(nlohmann::ordered_json& j, const RunStats& s) {
    // The count of timed frames, not s.frames, is the divisor: 3 missed of 600 timed gives 0.005.
    const std::uint64_t timed = s.frameMs.count();
    j["missed_frames"] = s.missedFrames;
    j["missed_share"] = timed > 0 ? static_cast<double>(s.missedFrames) / static_cast<double>(timed) : 0.0;
    j["fps"] = s.wallMs > 0.0 ? static_cast<double>(s.frames) * 1000.0 / s.wallMs : 0.0;
    j["cpu_s_per_game_s"] = s.gameSeconds > 0.0 ? s.cpuSeconds / s.gameSeconds : 0.0;
    // With no rendered frames the divisor becomes 1, which avoids dividing by zero.
    const double rendered = s.renderedFrames > 0 ? static_cast<double>(s.renderedFrames) : 1.0;
    j["draw_calls"] = s.drawCalls / rendered;
    j["triangles"] = s.triangles / rendered;
    j["render_scale"] = s.renderedFrames > 0 ? s.renderScale / rendered : 0.0;
    // Null means that no frame was counted, which a reader can tell apart from a measured 0.
    if (s.countedFragmentFrames > 0)
        j["fragments_per_pixel"] = s.fragmentsPerPixel / static_cast<double>(s.countedFragmentFrames);
    else
        j["fragments_per_pixel"] = nullptr;
}

}  // namespace

std::string statsJson(const RunStats& s, engine::World& world) {
    const double frames = s.frames > 0 ? static_cast<double>(s.frames) : 1.0;
    // Sixteen hex digits and the terminating zero. The hash goes out as text because many JSON
    // readers hold numbers as doubles, which are exact only up to 2^53.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, stateHash(world));
    // The ordered type keeps keys in the order they are added below.
    nlohmann::ordered_json j;
    j["frames"] = s.frames;
    j["game_seconds"] = s.gameSeconds;
    j["wall_ms"] = s.wallMs;
    j["sim_ms_per_frame"] = s.simMs / frames;
    j["render_ms_per_frame"] = s.renderMs / frames;
    j["sim_ms_max"] = s.simMsMax;
    j["frame_ms_p50"] = s.frameMs.percentile(0.5);
    j["frame_ms_p99"] = s.frameMs.percentile(0.99);
    j["frame_ms_max"] = s.frameMs.max();
    j["bot_ms_per_frame"] = s.botMs / frames;
    j["score"] = s.score;
    j["coins"] = s.coins;
    j["distance"] = s.distance;
    j["crashes"] = s.crashes;
    j["revives"] = s.revives;
    j["recycles"] = s.recycles;
    j["live_objects"] = world.liveObjectCount();
    j["peak_rss_mb"] = peakRssMb();
    j["state_hash"] = hash;
    j["runner_lateral"] = s.runnerLateral;
    addProgress(j);
    addFrameFigures(j, s);
    return j.dump();
}
