// The real game driven by --script and read back through --dump-ui.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;
using test_support::runGameApart;

// Gives each test an empty directory that holds its scripts and recordings, with the game's save
// in "data" below it. The helpers build the command line from these paths, and the directory goes
// away after the test.
class ScriptRunTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directories.
        root = fs::temp_directory_path() / ("bendrunner-script-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    std::string script(const std::string& name, const std::string& text) {
        const fs::path file = root / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the game is started to read the file.
        std::ofstream(file) << text;
        return file.string();
    }
    std::string common() const { return "--headless --no-render --seed 5 --data-dir " + (root / "data").string(); }

    // Looks for a UI object by its exact name. The const lookup of "ui" needs the key to exist, so
    // assert that the dump is an object before calling this.
    static bool shows(const nlohmann::json& dump, const std::string& name) {
        for (const auto& entry : dump["ui"])
            if (entry["name"] == name) return true;
        return false;
    }

    fs::path root;
};

TEST_F(ScriptRunTest, PlaysFromTheMenuAndPausesTheRunByName) {
    const std::string steps = script("pause.txt",
                                     "at 0.5 click OnPlayButtonClicked\n"
                                     "at 11 click OnPauseButtonClicked\n");
    // The run goes on for a second after the pause click at 11, so the dump taken at the end shows
    // the pause panel.
    const auto run = runGameApart(common() + " --script " + steps + " --seconds 12 --dump-ui");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json dump = run.jsonWith("ui");
    ASSERT_TRUE(dump.is_object()) << run.out;
    EXPECT_TRUE(shows(dump, "resumeButtonClicked"));
    EXPECT_TRUE(shows(dump, "OnHomeButtonClicked"));
    EXPECT_FALSE(shows(dump, "OnPlayButtonClicked")) << "the menu is gone";
}

TEST_F(ScriptRunTest, AStepThatCannotBeDoneFailsTheRunAtTheEnd) {
    const std::string steps = script("bad.txt", "at 0.1 click OnPauseButtonClicked\nat 0.2 key Escape\n");
    const auto run = runGameApart(common() + " --script " + steps + " --seconds 1 --stats");
    // A failed step has its own exit code, 2, and it does not cut the run short: the statistics
    // are still printed.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("bad.txt:1: click OnPauseButtonClicked: no active, visible UI object"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.jsonWith("frames").is_object()) << "the run still goes to its end";
}

TEST_F(ScriptRunTest, AMalformedLineStopsTheRunBeforeItStarts) {
    // The first line is well formed and the typo is in the second. Empty output despite --stats
    // shows that the whole file is parsed before any step is played.
    const std::string steps = script("typo.txt", "at 1 click OnPlayButtonClicked\nat 2 clik X\n");
    const auto run = runGameApart(common() + " --script " + steps + " --seconds 1 --stats");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("typo.txt:2: "), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "no frame ran";
}

TEST_F(ScriptRunTest, AScriptedRunRecordsAndReplaysToTheSameState) {
    const std::string steps = script("run.txt", "at 0.5 click OnPlayButtonClicked\nat 10.5 key Up\nat 11 key Left\n");
    const std::string input = (root / "run.input").string();
    const auto recorded = runGameApart(common() + " --script " + steps + " --record " + input + " --seconds 14 --stats");
    // The recorded run started without a save, so what it left behind is removed to let the replay
    // start the same way. The replay gets no --script: its input comes from the recording alone.
    fs::remove_all(root / "data");
    const auto replayed = runGameApart(common() + " --replay " + input + " --seconds 14 --stats");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const auto a = recorded.jsonWith("state_hash"), b = replayed.jsonWith("state_hash");
    ASSERT_TRUE(a.is_object() && b.is_object());
    EXPECT_EQ(a["state_hash"], b["state_hash"]);
    // Equal hashes would also come from two runs that never left the menu, so the distance shows
    // that the script's click took effect.
    EXPECT_GT(a["distance"].get<double>(), 0.0) << "the click started a run";
}

}  // namespace
