// Save-store latency: one setInt or getInt per iteration, timed per call so the tail shows.
#include "engine/storage/SqliteStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int kKeyCount = 20;

// Owns a fresh temporary directory and deletes it with its contents at the end of its scope. It
// cannot be copied, since two owners would both delete the same directory.
class ScratchDir {
public:
    ScratchDir() {
        const char* tmp = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench-store-XXXXXX";
        // mkdtemp replaces the X's in place, so the pattern must be writable and is the real path
        // only after the call.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDir() {
        // With an error code a failed removal is passed over; an exception leaving a destructor
        // would end the program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::vector<std::string> progressKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeyCount; ++i) keys.push_back("progress.key" + std::to_string(i));
    return keys;
}

// Takes a copy because nth_element reorders it. The rank is rounded down: for 200 samples and
// 0.99, 0.99 * 199 = 197.01 picks index 197 of the sorted order.
double percentile(std::vector<double> micros, double fraction) {
    if (micros.empty()) return 0.0;
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(micros.size() - 1));
    std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(rank), micros.end());
    return micros[rank];
}

// Runs call(i) once per iteration, feeding each call's time to the manual timer.
template <class Call>
void timeEachCall(benchmark::State& state, Call call) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> micros;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // Only the call sits between the two clock readings; storing the sample is not timed.
        call(i++);
        const std::chrono::duration<double> took = Clock::now() - start;
        // The benchmark library expects seconds here, while the samples are kept in microseconds.
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
    }
    state.counters["p50_us"] = percentile(micros, 0.50);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["max_us"] = micros.empty() ? 0.0 : *std::max_element(micros.begin(), micros.end());
}

void BM_SqliteSetInt(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it and the database is closed before its
    // directory goes.
    ScratchDir dir;
    engine::SqliteStore store(dir.path() / "prefs.db");
    const std::vector<std::string> keys = progressKeys();
    timeEachCall(state, [&](std::size_t i) {
        // Call 23 writes key 3: the first 20 calls add keys and later ones overwrite them.
        store.setInt(keys[i % keys.size()], static_cast<int>(i));
    });
}
BENCHMARK(BM_SqliteSetInt)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SqliteGetInt(benchmark::State& state) {
    ScratchDir dir;
    engine::SqliteStore store(dir.path() / "prefs.db");
    const std::vector<std::string> keys = progressKeys();
    // Fills in the keys outside the timed loop, so each read finds a stored value.
    for (std::size_t k = 0; k < keys.size(); ++k) store.setInt(keys[k], static_cast<int>(k));
    timeEachCall(state, [&](std::size_t i) {
        benchmark::DoNotOptimize(store.getInt(keys[i % keys.size()]));
    });
}
BENCHMARK(BM_SqliteGetInt)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
