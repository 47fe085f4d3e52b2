// The game run as a program with a scripted host: what it asks of the host and what the
// host's messages do, read from the host log and the save file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// Returns the raw wait status of std::system, not the exit code: it is 0 only when the shell and
// the game both ended with 0, and that is the one value the callers compare with.
int run(const std::string& arguments) {
    const std::string command = std::string(BENDRUNNER_EXE) + " " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

// The last line the game printed on stdout.
nlohmann::json stats(const std::string& arguments) {
    const std::string command = std::string(BENDRUNNER_EXE) + " " + arguments + " --stats 2>/dev/null";
    // pclose as the deleter reaps the child on either return and also when parse throws. A null
    // pipe skips the read loop and gives a null json.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> chunk{};
    while (pipe && fgets(chunk.data(), chunk.size(), pipe.get())) out += chunk.data();
    // Cutting at the last brace drops whatever was printed earlier, and works only while the stats
    // object has no object inside it. Without a brace the result is null, which the callers'
    // is_object() check turns into a failure.
    const auto start = out.rfind('{');
    return start == std::string::npos ? nlohmann::json() : nlohmann::json::parse(out.substr(start));
}

std::vector<std::string> lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Log lines whose text after the seconds is exactly `what`.
size_t count(const std::vector<std::string>& log, const std::string& what) {
    size_t n = 0;
    for (const std::string& line : log) {
        // Only the first space splits: "15.500 ADShowReward Reward" leaves "ADShowReward Reward",
        // which must match whole, so asking for "ADShowReward" alone would count nothing.
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.substr(space + 1) == what) ++n;
    }
    return n;
}

// Every entry of a save, as text.
std::map<std::string, std::string> entries(const fs::path& dir) {
    engine::SqliteStore store(dir / "prefs.db");
    std::map<std::string, std::string> out;
    // The keys come without a type, so each is read as int, float and text. Comparing two of these
    // maps also shows a key that only one save has.
    for (const std::string& key : store.keys())
        out[key] = std::to_string(store.getInt(key, -1)) + "/" + std::to_string(store.getFloat(key, -1.0f)) + "/" +
                   store.getString(key, "?");
    return out;
}

class HostRunTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("bendrunner-host-" + std::to_string(::getpid()));
        // The process id keeps test programs running side by side apart, but tests in one process
        // share the path, and a killed run may have left files there.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path script(const std::string& name, const std::string& text) {
        const fs::path file = root / name;
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the game opens the file.
        std::ofstream(file) << text;
        return file;
    }
    // A run left to itself: no input, so the runner crashes and the revive offer expires.
    std::vector<std::string> crashRun(const std::string& host, const std::string& name) {
        const fs::path log = root / (name + ".log");
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. The crash at 13.1 s leaves about 27 of the 40 seconds for the offer to
        // expire.
        EXPECT_EQ(run("--headless --no-render --scene GamePlay --seed 3 --seconds 40 --data-dir " +
                      (root / name).string() + " --host-log " + log.string() + " " + host),
                  0);
        return lines(log);
    }

    fs::path root;
};

TEST_F(HostRunTest, AnExpiredOfferAsksForOneInterstitial) {
    const std::vector<std::string> log = crashRun("--host-platform VIVO", "vivo");
    EXPECT_EQ(count(log, "ADShowChaPing"), 1u);
    EXPECT_EQ(count(log, "ADShowNative"), 0u);
}

TEST_F(HostRunTest, OnOppoTheInterstitialIsANativeAdvert) {
    const std::vector<std::string> log = crashRun("--host-platform OPPO", "oppo");
    EXPECT_EQ(count(log, "ADShowChaPing"), 0u);
    EXPECT_EQ(count(log, "ADShowNative"), 1u);
}

// Seed 3 left alone crashes at 13.1 s; the offer's video button, then the prompt's Yes.
class LiveReviveTest : public HostRunTest {
protected:
    void SetUp() override {
        // The base wipes and creates root, so it has to run before anything is put there.
        HostRunTest::SetUp();
        fs::create_directories(root / "d");
        // The unnamed store is destroyed at the end of this statement, before the game opens the
        // same database.
        engine::SqliteStore(root / "d" / "prefs.db").setInt("coins", 1000);
        ui = script("ui.txt", "at 14.5 click RewardedBtnClick(0)\nat 15.5 click Button_Yes\n");
    }
    nlohmann::json play(const std::string& host) {
        // The host arguments go last and may be empty, which leaves the game with its own desktop
        // host. The 24 seconds reach past the latest answer, at 20.5 s.
        return stats("--headless --no-render --scene GamePlay --seed 3 --seconds 24 --ads live --data-dir " +
                     (root / "d").string() + " --script " + ui.string() + " --host-log " + log().string() + " " + host);
    }
    fs::path log() const { return root / "host.log"; }
    fs::path ui;
};

TEST_F(LiveReviveTest, AVideoAnsweredRewardRevivesWithoutCharging) {
    // The Yes click asks for the video at 15.5 s, so this answer comes 1.5 s later, while the game
    // still waits for it.
    const fs::path host = script("host.txt", "at 17 AdEmpty ReceiveRewardFromAndroid Reward\n");
    const nlohmann::json s = play("--host-script " + host.string());
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["revives"], 1);
    // Coins picked up in the run are added to the starting 1000; a revive paid for with 200 coins,
    // as in BotTest, would leave 800 plus the coins.
    EXPECT_EQ(s["balance"], 1000 + s["coins"].get<int>());
    const std::vector<std::string> written = lines(log());
    EXPECT_EQ(count(written, "ADShowReward Reward"), 1u);
}

TEST_F(LiveReviveTest, AFailedVideoLeavesTheRunOnGameOverWithNothingPaid) {
    const fs::path host = script("host.txt", "at 17 AdEmpty ReceiveRewardFromAndroid fail: closed\n");
    const nlohmann::json s = play("--host-script " + host.string());
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["revives"], 0);
    EXPECT_EQ(s["balance"], 1000 + s["coins"].get<int>());
    EXPECT_EQ(count(lines(log()), "ADShowChaPing"), 1u);  // the offer ran out after the video
}

TEST_F(LiveReviveTest, TheDesktopHostPlaysItsVideoToTheEndAndAnswersReward) {
    const nlohmann::json s = play("");
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["revives"], 1);
    const std::vector<std::string> written = lines(log());
    // Fatal, because the indexes below would read past the end of a shorter log.
    ASSERT_GE(written.size(), 3u);
    EXPECT_EQ(written[1], "15.500 ADShowReward Reward");  // five seconds of video
    EXPECT_EQ(written[2], "20.500 <- AdEmpty.ReceiveRewardFromAndroid Reward accepted");
}

TEST_F(HostRunTest, MessagesTheGameDoesNotTakeAreLoggedAndChangeNothing) {
    const std::string menu = "--headless --no-render --seed 3 --seconds 3 --data-dir ";
    // The plain run is the yardstick: same seed and length, no messages, and a save directory of
    // its own.
    ASSERT_EQ(run(menu + (root / "plain").string()), 0);
    const fs::path bad = script("bad.txt",
                                "at 0.5 AdEmpty Reset\n"
                                "at 0.5 GameManager Reset\n"
                                "at 1 AdEmpty ReceiveRewardFromAndroid Reward\x01\n"
                                "at 1 AdModuleManager SetEnableAD " + std::string(1500, 't') + "\n"
                                "at 1.5 AdEmpty SetAdTagToTrue\n");
    const fs::path log = root / "bad.log";
    ASSERT_EQ(run(menu + (root / "scripted").string() + " --host-script " + bad.string() + " --host-log " +
                  log.string()),
              0);
    const std::vector<std::string> written = lines(log);
    EXPECT_EQ(count(written, "<- AdEmpty.Reset rejected"), 1u);
    EXPECT_EQ(count(written, "<- GameManager.Reset rejected"), 1u);
    // A video answer with a control character is still an answer, but nobody asked for one.
    EXPECT_EQ(count(written, "<- AdEmpty.ReceiveRewardFromAndroid Reward\\x01 not asked for, ignored"), 1u);
    EXPECT_EQ(count(written, "<- AdEmpty.SetAdTagToTrue accepted"), 1u);
    // These are the two Reset lines and the 1500-character SetEnableAD one; counting by ending
    // spares spelling out the long line.
    size_t rejected = 0;
    for (const std::string& line : written) rejected += line.ends_with(" rejected");
    EXPECT_EQ(rejected, 3u);
    EXPECT_EQ(entries(root / "scripted"), entries(root / "plain"));
}

TEST_F(HostRunTest, AMalformedScriptStopsTheGameBeforeItStarts) {
    const fs::path bad = script("bad.txt", "at 1 AdEmpty SetAdTagToTrue\nin 2 AdEmpty SetAdTagToTrue\n");
    const std::string command = std::string(BENDRUNNER_EXE) + " --headless --no-render --seconds 1 --data-dir " +
                                (root / "d").string() + " --host-script " + bad.string() + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 512> chunk{};
    while (pipe && fgets(chunk.data(), chunk.size(), pipe.get())) out += chunk.data();
    EXPECT_NE(out.find("line 2: expected \"at SECONDS"), std::string::npos) << out;
    // release() takes the pipe from the unique_ptr, so it is closed once, here, where pclose gives
    // the exit status that the deleter would discard.
    EXPECT_NE(WEXITSTATUS(pclose(pipe.release())), 0);
}

}  // namespace
