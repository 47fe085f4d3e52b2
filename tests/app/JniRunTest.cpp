// The game's shared library run inside a real Java VM with a small Java host
// (tests/jni): the host's calls, answers, lifecycle and posts cross the JNI boundary.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/SqliteStore.h"

namespace {

#if defined(BENDRUNNER_JNI_LIBRARY)

namespace fs = std::filesystem;

std::vector<std::string> lines(std::istream& in) {
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The JVM is started without the test's own leak checking: the VM keeps its memory to the end.
std::string javaCommand() {
    std::string env;
#if defined(BENDRUNNER_ASAN_RUNTIME)
    env = "env LD_PRELOAD=" BENDRUNNER_ASAN_RUNTIME " ASAN_OPTIONS=handle_segv=0:detect_leaks=0 ";
#endif
    return env + BENDRUNNER_JAVA " -cp " BENDRUNNER_JNI_CLASSES " app.bendrunner.host.GameHost " BENDRUNNER_JNI_LIBRARY;
}

struct Played {
    int exit = -1;
    std::vector<std::string> host;  // what the Java host printed
    nlohmann::json stats;
    std::vector<std::string> log;  // the game's host log, without its seconds
};

// Seed 3 left alone crashes at 13.1 s; the offer's video button, then the prompt's Yes at 15.5 s.
class JniRunTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("bendrunner-jni-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "d");
        engine::SqliteStore(root / "d" / "prefs.db").setInt("coins", 1000);
        std::ofstream(root / "ui.txt") << "at 14.5 click RewardedBtnClick(0)\nat 15.5 click Button_Yes\n";
    }
    void TearDown() override { fs::remove_all(root); }

    Played play(const std::string& scenario, int seconds, bool clicks = true) {
        const std::string ui = clicks ? " --script " + (root / "ui.txt").string() : std::string();
        const std::string command = javaCommand() + " " + scenario +
                                    " --headless --no-render --scene GamePlay --seed 3 --ads live --stats --seconds " +
                                    std::to_string(seconds) + " --data-dir " + (root / "d").string() + ui +
                                    " --host-log " + (root / "host.log").string() + " 2>/dev/null";
        Played p;
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string out;
        std::array<char, 4096> chunk{};
        while (pipe && fgets(chunk.data(), chunk.size(), pipe.get())) out += chunk.data();
        p.exit = WEXITSTATUS(pclose(pipe.release()));
        std::istringstream text(out);
        for (const std::string& line : lines(text)) {
            if (line.rfind("host ", 0) == 0) p.host.push_back(line.substr(5));
            if (line.rfind("{", 0) == 0) p.stats = nlohmann::json::parse(line);
        }
        std::ifstream log(root / "host.log");
        for (const std::string& line : lines(log)) p.log.push_back(line.substr(line.find(' ') + 1));
        return p;
    }
    static bool has(const std::vector<std::string>& v, const std::string& what) {
        return std::find(v.begin(), v.end(), what) != v.end();
    }
    // The log line's seconds, for the first line whose text is `what`.
    double secondsOf(const std::string& what) {
        std::ifstream log(root / "host.log");
        for (const std::string& line : lines(log))
            if (line.substr(line.find(' ') + 1) == what) return std::stod(line);
        return -1.0;
    }

    fs::path root;
};

TEST_F(JniRunTest, ARewardAnsweredFromAJavaThreadRevivesWithoutCharging) {
    const Played p = play("reward", 24);
    ASSERT_EQ(p.exit, 0);
    ASSERT_TRUE(p.stats.is_object());
    EXPECT_EQ(p.stats["revives"], 1);
    EXPECT_EQ(p.stats["balance"], 1000 + p.stats["coins"].get<int>());
    EXPECT_TRUE(has(p.host, "call ADShowReward Reward"));
    EXPECT_TRUE(has(p.log, "<- AdEmpty.ReceiveRewardFromAndroid Reward accepted"));
    // Both fields were read, though the first scene is built on a side thread, and every
    // call and read came on the game's thread.
    EXPECT_TRUE(has(p.host, "read platformName"));
    EXPECT_TRUE(has(p.host, "read EnableAD"));
    EXPECT_TRUE(has(p.host, "threads game"));
}

TEST_F(JniRunTest, AFailedAnswerPaysNothingAndMessagesOutsideTheListAreRefused) {
    const Played p = play("fail", 24);
    ASSERT_EQ(p.exit, 0);  // the host's exception on the interstitial is dropped
    ASSERT_TRUE(p.stats.is_object());
    EXPECT_EQ(p.stats["revives"], 0);
    EXPECT_EQ(p.stats["balance"], 1000 + p.stats["coins"].get<int>());
    EXPECT_TRUE(has(p.log, "<- AdEmpty.ReceiveRewardFromAndroid fail: closed before the end accepted"));
    EXPECT_TRUE(has(p.log, "<- GameManager.AddCoins 1000 rejected"));
    EXPECT_TRUE(has(p.log, "<- AdEmpty.onReward rejected"));
    EXPECT_TRUE(has(p.host, "call ADShowChaPing"));  // the offer ran out after the video
}

TEST_F(JniRunTest, TimeInTheBackgroundDoesNotCountTowardsTheAnswersWait) {
    // 70 s away, back, and the answer 3 s later: still paid.
    const Played away = play("background", 95);
    ASSERT_EQ(away.exit, 0);
    EXPECT_TRUE(has(away.log, "<- background"));
    EXPECT_TRUE(has(away.log, "<- foreground"));
    EXPECT_GT(secondsOf("<- AdEmpty.ReceiveRewardFromAndroid Reward accepted"), 15.5 + 72);
    EXPECT_EQ(away.stats["revives"], 1);
    // The same 70 s in front: the wait ran out at 60 s, so the answer pays nothing.
    const Played inFront = play("late", 95);
    ASSERT_EQ(inFront.exit, 0);
    EXPECT_EQ(inFront.stats["revives"], 0);
    EXPECT_GT(secondsOf("<- AdEmpty.ReceiveRewardFromAndroid Reward accepted"), 15.5 + 69);
}

TEST_F(JniRunTest, PostsFromFourJavaThreadsArriveAllAndEachInItsOrder) {
    const Played p = play("flood", 30, false);
    ASSERT_EQ(p.exit, 0);
    ASSERT_FALSE(has(p.host, "posted after the game ended"));
    std::array<int, 4> next{};
    size_t floods = 0;
    for (const std::string& line : p.log) {
        int thread = -1, index = -1;
        if (std::sscanf(line.c_str(), "<- Flood.Post %d:%d rejected", &thread, &index) != 2) continue;
        ++floods;
        ASSERT_TRUE(thread >= 0 && thread < 4) << line;
        ASSERT_EQ(index, next[thread]) << line;
        ++next[thread];
    }
    EXPECT_EQ(floods, 100000u);
    EXPECT_EQ(next, (std::array<int, 4>{25000, 25000, 25000, 25000}));
}

#else

TEST(JniRunTest, NeedsAJdk) { GTEST_SKIP() << "no JDK found when configured: the game's shared library was not built"; }

#endif

}  // namespace
