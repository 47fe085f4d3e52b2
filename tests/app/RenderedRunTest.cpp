// Rendering only draws the game: a seeded run comes out the same with and without it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the game through the shell and parses its output from the last '{' to the end, so lines
// printed earlier do no harm. This needs the statistics to be the last thing printed and to hold
// no nested object, whose brace would be found instead. Without any '{' the result is a null json,
// which is why callers assert is_object() first.
nlohmann::json statsOf(const std::string& arguments) {
    const std::string command = std::string(BENDRUNNER_EXE) + " " + arguments + " 2>/dev/null";
    // pclose also waits for the game to exit. unique_ptr doesn't call it if popen returned null,
    // and the read loop is skipped then.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> chunk{};
    while (pipe && fgets(chunk.data(), chunk.size(), pipe.get())) out += chunk.data();
    const auto start = out.rfind('{');
    return start == std::string::npos ? nlohmann::json() : nlohmann::json::parse(out.substr(start));
}

TEST(RenderedRun, HasTheSameStateAsARunWithoutRendering) {
    // The process id keeps test processes that run at the same time apart. Each run below gets its
    // own subdirectory, so none starts from a save another has left.
    const fs::path dir = fs::temp_directory_path() / ("bendrunner-rendered-" + std::to_string(::getpid()));
    const std::string common = " --headless --bot --scene GamePlay --seed 5 --seconds 11 --stats --size 90x160 --data-dir ";
    fs::remove_all(dir);
    const nlohmann::json drawn = statsOf(common + (dir / "drawn").string());
    const nlohmann::json blind = statsOf(common + (dir / "blind").string() + " --no-render");
    const nlohmann::json half = statsOf(common + (dir / "half").string() + " --render-scale 0.5");
    fs::remove_all(dir);
    ASSERT_TRUE(drawn.is_object());
    ASSERT_TRUE(blind.is_object());
    ASSERT_TRUE(half.is_object());
    // The objects are const, and [] on a const json needs the key to exist, so a name added here
    // must be in the statistics of all three runs.
    for (const char* field : {"state_hash", "frames", "score", "coins", "distance"}) {
        EXPECT_EQ(drawn[field], blind[field]) << field;
        EXPECT_EQ(drawn[field], half[field]) << field;
    }
    // Headless draws the 3D view at full scale unless told; the render's means per frame.
    EXPECT_EQ(drawn["render_scale"].get<double>(), 1.0);
    EXPECT_EQ(half["render_scale"].get<double>(), 0.5);
    EXPECT_EQ(blind["render_scale"].get<double>(), 0.0);
    EXPECT_GT(drawn["draw_calls"].get<double>(), 5.0);
    EXPECT_GT(drawn["triangles"].get<double>(), 1000.0);
    EXPECT_GT(drawn["fragments_per_pixel"].get<double>(), 0.2);
    EXPECT_LT(drawn["fragments_per_pixel"].get<double>(), 3.0);
    // Without rendering this figure is null, whereas render_scale and render_ms_per_frame are 0.
    EXPECT_TRUE(blind["fragments_per_pixel"].is_null());
    for (const nlohmann::json& stats : {drawn, blind}) {
        EXPECT_GT(stats["cpu_s_per_game_s"].get<double>(), 0.0);
        EXPECT_GT(stats["fps"].get<double>(), 0.0);
        EXPECT_LE(stats["missed_frames"].get<double>(), stats["frames"].get<double>());
        // The first frame isn't counted, so the share is taken of frames - 1: 2 missed out of 101
        // frames give 2 / 100 = 0.02.
        EXPECT_EQ(stats["missed_share"].get<double>(),
                  stats["missed_frames"].get<double>() / (stats["frames"].get<double>() - 1.0));
    }
    EXPECT_GT(drawn["distance"].get<double>(), 10.0) << "the run got going";
    EXPECT_GT(drawn["render_ms_per_frame"].get<double>(), 0.0);
    EXPECT_EQ(blind["render_ms_per_frame"].get<double>(), 0.0);

    // The frame figures leave out the first frame and order as percentiles do.
    for (const nlohmann::json& stats : {drawn, blind}) {
        const double p50 = stats["frame_ms_p50"], p99 = stats["frame_ms_p99"], max = stats["frame_ms_max"];
        EXPECT_GT(p50, 0.0);
        EXPECT_LE(p50, p99);
        EXPECT_LE(p99, max);
        EXPECT_GT(stats["sim_ms_max"].get<double>(), 0.0);
        EXPECT_LE(stats["sim_ms_max"].get<double>(), max);
    }
}

}  // namespace
