/*
 * Checks the traffic between the game and the platform it runs on, with a scripted host standing
 * in for the platform. Text is parsed into timed steps, an installed host plays them, and a frame
 * hands waiting messages to a receiver and lifecycle reports to listeners. Calls go the other way,
 * from the game to the installed host, and both directions can be logged. Host and Time are
 * reached through static functions and keep their state between tests, so the fixture resets both
 * before and after each test that uses it.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Host.h"
#include "engine/platform/ScriptedHost.h"
#include "tests/storage/TempDir.h"

namespace {

using engine::Host;
using engine::HostMessage;
using engine::ScriptedHost;
using engine::testing_support::readFile;
using engine::testing_support::TempDir;

struct HostTest : ::testing::Test {
    HostTest() {
        engine::Time::reset();
        Host::reset();
        // An empty answer accepts the message and any text rejects it, so the operation "Bad"
        // gives tests a rejection to look for. The lambda holds the fixture's address and must not
        // be called once the fixture is gone.
        Host::setReceiver([this](const HostMessage& m) {
            received.push_back(m.object + "." + m.operation + "(" + m.argument + ")");
            return m.operation == "Bad" ? std::string("no such operation") : std::string();
        });
    }
    ~HostTest() override {
        Host::reset();
        engine::Time::reset();
    }
    // One frame of the loop: the clock moves, then the host hands over its messages.
    void frame() {
        // Deliveries see the new time because the clock moves first: after one frame it reads
        // about 0.017 s, after two 0.033 s.
        engine::Time::beginFrame(1.0f / 60);
        Host::deliver();
    }
    std::vector<std::string> received;
};

TEST(ScriptedHostParse, ReadsMessagesAndTheAppComingToTheFront) {
    std::string error;
    const auto steps = ScriptedHost::parse(
        "# a comment\n"
        "at 2 AdEmpty ReceiveRewardFromAndroid  Reward\r\n"
        "\n"
        "at 0.5 AdModuleManager HideChestPanel 2.5\n"
        "at 1 foreground\n"
        "at 0.75 background\n"
        "at 2 AdEmpty SetAdTagToTrue\n"
        "at 3 background now\n",
        error);
    ASSERT_TRUE(steps) << error;
    // Of the eight lines the remark and the blank one give no step; the rest are sorted to 0.5,
    // 0.75, 1, 2, 2 and 3 s.
    ASSERT_EQ(steps->size(), 6u);
    using Kind = ScriptedHost::Step::Kind;
    EXPECT_EQ((*steps)[0].message.operation, "HideChestPanel");  // by time
    EXPECT_EQ((*steps)[1].kind, Kind::Background);
    EXPECT_EQ((*steps)[2].kind, Kind::Foreground);
    // The script has two spaces before the word, so one remains, while the carriage return at the
    // line's end is dropped.
    EXPECT_EQ((*steps)[3].message.argument, " Reward");  // the rest after one space, kept as is
    EXPECT_EQ((*steps)[4].message.operation, "SetAdTagToTrue");  // same time: file order
    EXPECT_EQ((*steps)[4].message.argument, "");
    // With more words it is a message to an object of that name.
    EXPECT_EQ((*steps)[5].kind, Kind::Message);
    EXPECT_EQ((*steps)[5].message.object, "background");
}

TEST(ScriptedHostParse, NamesTheBadLine) {
    // A number must be finite as well as not negative: "nan" is refused, and so is 1e999, which is
    // too large for a double.
    const std::pair<const char*, const char*> cases[] = {
        {"at 1 AdEmpty SetAdTagToTrue\nclick Play\n", "line 2: expected \"at SECONDS"},
        {"at -1 AdEmpty SetAdTagToTrue\n", "line 1: expected a number of seconds >= 0"},
        {"at nan AdEmpty SetAdTagToTrue\n", "line 1: expected a number"},
        {"at 1e999 AdEmpty SetAdTagToTrue\n", "line 1: expected a number"},
        {"at 3 AdEmpty\n", "line 1: expected an object and an operation"},
        {"at 3\n", "line 1: expected an object and an operation"},
    };
    for (auto [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(ScriptedHost::parse(text, error)) << text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the error may say more after it.
        EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    }
}

TEST_F(HostTest, ScriptStepsArriveAtTheirTimeOnTheFrameAfter) {
    std::string error;
    auto steps = ScriptedHost::parse("at 0.05 A One\nat 0.1 A Two x\n", error);
    Host::install(std::make_unique<ScriptedHost>(std::move(*steps)));
    frame();
    frame();
    // Two frames bring the clock to about 0.033 s, still short of the first step.
    EXPECT_TRUE(received.empty());
    frame();  // 0.05 s
    EXPECT_EQ(received, std::vector<std::string>{"A.One()"});
    for (int i = 0; i < 3; ++i) frame();  // 0.1 s: six frames of 1/60 s land a hair under it
    EXPECT_EQ(received.back(), "A.Two(x)");
}

TEST_F(HostTest, MessagesPostedOnAnotherThreadWaitForTheGameThread) {
    std::thread host([] {
        for (int i = 0; i < 100; ++i) Host::post({"A", "Op", std::to_string(i)});
    });
    // Joining first makes the count exact, and shows that posting alone never runs the receiver,
    // which fills a vector without a lock.
    host.join();
    EXPECT_EQ(Host::pendingCount(), 100u);
    EXPECT_TRUE(received.empty());
    frame();
    ASSERT_EQ(received.size(), 100u);
    EXPECT_EQ(received.front(), "A.Op(0)");
    EXPECT_EQ(received.back(), "A.Op(99)");
}

TEST_F(HostTest, LogHasOneLineForEachCallAndMessage) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(Host::openLog(dir.path() / "host.log", error)) << error;
    // The host owns the object once it is installed; the plain pointer is kept only to read the
    // calls back while it stays installed.
    auto* scripted = new ScriptedHost();
    Host::install(std::unique_ptr<ScriptedHost>(scripted));
    // Moves the clock off zero, so the calls below are stamped 0.017. The posted messages are
    // stamped 0.033, the time of their delivery and not of their posting.
    frame();
    Host::call("ADShowChaPing");
    Host::call("ADShowReward", "Reward");
    Host::post({"AdEmpty", "ReceiveRewardFromAndroid", "Reward"});
    // The line break and the backslash would blur the log's one line per entry, so they are
    // written as \x0a and a doubled backslash.
    Host::post({"AdEmpty", "Bad", "a\nb\\"});
    Host::postBackground();
    Host::postForeground();
    engine::log::Capture rejection;
    frame();
    Host::closeLog();
    EXPECT_EQ(readFile(dir.path() / "host.log"),
              "0.017 ADShowChaPing\n"
              "0.017 ADShowReward Reward\n"
              "0.033 <- AdEmpty.ReceiveRewardFromAndroid Reward accepted\n"
              "0.033 <- AdEmpty.Bad a\\x0ab\\\\ rejected\n"
              "0.033 <- background\n"
              "0.033 <- foreground\n");
    EXPECT_EQ(scripted->calls(), (std::vector<std::string>{"ADShowChaPing", "ADShowReward Reward"}));
}

TEST_F(HostTest, LifecycleReportsReachEveryListenerInOrderWithTheMessages) {
    std::vector<std::string> heard;
    Host::addLifecycleListener([&](bool inFront) { heard.push_back(inFront ? "front" : "back"); });
    const size_t second = Host::addLifecycleListener([&](bool inFront) {
        heard.push_back(std::string("second ") + (inFront ? "front" : "back"));
        // The state has already changed when listeners run, so one may ask for it instead of using
        // its argument.
        EXPECT_EQ(Host::inFront(), inFront);
    });
    // Received messages are logged with what the listeners heard, to show the order.
    Host::setReceiver([&](const HostMessage& m) {
        heard.push_back(m.operation);
        return std::string();
    });
    EXPECT_TRUE(Host::inFront());
    Host::postForeground();  // already in front: nothing changes
    Host::post({"A", "One", ""});
    Host::postBackground();
    Host::postBackground();  // a repeated report: nothing more
    Host::post({"A", "Two", ""});
    frame();
    EXPECT_FALSE(Host::inFront());
    Host::removeLifecycleListener(second);
    Host::postForeground();
    frame();
    EXPECT_TRUE(Host::inFront());
    EXPECT_EQ(heard, (std::vector<std::string>{"One", "back", "second back", "Two", "front"}));

    Host::postBackground();
    frame();
    // Going back to the front this way is not reported: the list stays at six entries, ending in
    // the "back" from the frame before.
    Host::reset();  // listeners gone, in front again
    EXPECT_TRUE(Host::inFront());
    Host::postBackground();
    frame();
    EXPECT_EQ(heard.back(), "back");
    EXPECT_EQ(heard.size(), 6u);
}

TEST_F(HostTest, WithoutAHostCallsAreDroppedAndFieldsUnread) {
    Host::call("ADShowBanner");
    EXPECT_EQ(Host::platformName(), std::nullopt);
    EXPECT_EQ(Host::enableAD(), std::nullopt);
    auto host = std::make_unique<ScriptedHost>();
    host->platform = "OPPO";
    // False is a real answer from a host and must stay distinct from nullopt, which is what comes
    // back when none is installed.
    host->enableAd = false;
    Host::install(std::move(host));
    EXPECT_EQ(Host::platformName(), "OPPO");
    EXPECT_EQ(Host::enableAD(), false);
}

TEST_F(HostTest, OffTheGameThreadCallsWaitForTheNextFrameAndFieldsAreTheInstalledOnes) {
    auto* scripted = new ScriptedHost();
    scripted->platform = "MI";
    Host::install(std::unique_ptr<ScriptedHost>(scripted));
    scripted->platform = "OPPO";  // read anew on the game thread, not on another
    std::optional<std::string> seenBeside;
    std::thread side([&] {
        seenBeside = Host::platformName();
        Host::call("ADShowBanner");
        Host::call("ADShowReward", "Reward");
    });
    side.join();
    EXPECT_EQ(seenBeside, "MI");
    EXPECT_EQ(Host::platformName(), "OPPO");
    // The calls made on the side thread are held in a queue, and the next frame passes them to the
    // host in the order they were made.
    EXPECT_TRUE(scripted->calls().empty());
    frame();
    EXPECT_EQ(scripted->calls(), (std::vector<std::string>{"ADShowBanner", "ADShowReward Reward"}));
}

TEST(HostLogText, EscapesAndCutsWhatCouldBreakALine) {
    EXPECT_EQ(engine::hostLogText("Reward"), "Reward");
    // The length is given because the text holds a zero byte; without it the string would end
    // after "a".
    EXPECT_EQ(engine::hostLogText(std::string("a\0b\x7f", 4)), "a\\x00b\\x7f");
    // The first 200 bytes are kept and the note gives the full length, so a cut text can be told
    // from a short one.
    EXPECT_EQ(engine::hostLogText(std::string(300, 'x')), std::string(200, 'x') + "...(300 bytes)");
}

}  // namespace
