/*
 * Sends messages as the host would and checks which ones are taken and what they change. The
 * fixture's send calls the receiver directly and returns its verdict, an empty string for a
 * message taken and a reason for one refused. hostSends, used where the effect matters, leaves a
 * refusal in the log instead. Object, operation and argument are all checked before anything acts
 * on them, but the text of a video answer is let through whatever it holds.
 */
#include "tests/ads/AdsFixture.h"

#include "ads/HostMessages.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace ads_test {
namespace {

using engine::HostMessage;

// Has no behaviour; it only gives a callback an owner in the scene.
struct Listener : engine::Component {};

class HostMessagesTest : public AdsFixture {
protected:
    HostMessagesTest() { launch(); }
    static std::string send(const std::string& object, const std::string& operation, const std::string& argument = {}) {
        return ads::receiveHostMessage({object, operation, argument});
    }
};

TEST_F(HostMessagesTest, OnlyTheFourOperationsOfTheirObjectsAreTaken) {
    EXPECT_EQ(send("AdEmpty", "SetAdTagToTrue"), "");
    EXPECT_EQ(send("AdEmpty", "ReceiveRewardFromAndroid", "Reward"), "");
    EXPECT_EQ(send("AdModuleManager", "SetEnableAD", "true"), "");
    EXPECT_EQ(send("AdModuleManager", "HideChestPanel", "1"), "");

    const HostMessage rejected[] = {
        {"AdEmpty", "ADShowReward", "Reward"},              // an outgoing method, not a message
        {"AdEmpty", "receiveRewardFromAndroid", "Reward"},  // letter case counts
        {"AdEmpty", "SetAdTagToTrue ", ""},
        {"AdEmpty", "SetEnableAD", "true"},                 // the chest module's, sent to the facade
        {"AdModuleManager", "SetAdTagToTrue", ""},
        {"GameManager", "Reset", ""},
        {"", "", ""},
        {"AdEmpty", "ReceiveRewardFromAndroid\n", "Reward"},
        {"AdModuleManager", "SetEnableAD", std::string(1025, 't')},
        {"AdModuleManager", "HideChestPanel", "1\n"},
        {"AdEmpty\t", "SetAdTagToTrue", ""},
        {std::string(2000, 'A'), "SetAdTagToTrue", ""},
    };
    // These go straight to the receiver, with the reason as the result. Object and operation must
    // match to the letter, with no trimming, and an operation is taken only by its own object.
    for (const HostMessage& m : rejected)
        EXPECT_NE(ads::receiveHostMessage(m), "") << m.object << "." << m.operation;
    // The limit includes 1024, while 1025 is refused above. The text is neither true nor false and
    // is still taken: the receiver judges length and characters here, not meaning.
    EXPECT_EQ(send("AdModuleManager", "SetEnableAD", std::string(1024, 'x')), "");  // exactly 1 KB is fine
}

TEST_F(HostMessagesTest, AnyVideoAnswerTextIsAFailureThatUnfreezesAtOnce) {
    send("AdEmpty", "SetAdTagToTrue");
    int paid = 0;
    int ended = 0;
    auto& owner = world.activeScene().createObject("Owner").addComponent<Listener>();
    ads().RewardVideoEndCallback.add(owner, [&] { ++ended; });
    // The third text but one is built with its length, 7, so that the zero byte inside it is kept
    // instead of ending the string. The last is 1106 characters long and starts with the paying
    // word.
    const std::string texts[] = {
        "fail:\tclosed", "Reward\n", "Reward\r", std::string("Rew\0ard", 7), std::string(5000, 'x'),
        "Reward" + std::string(1100, ' '),
    };
    for (const std::string& text : texts) {
        // Every round asks for a new video, which stops the game's time again, so each answer is
        // seen to start it by itself with no frame run in between.
        ads().ShowRewardPanel("", [&] { ++paid; });
        ASSERT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(send("AdEmpty", "ReceiveRewardFromAndroid", text), "") << text.size();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << text.size();
    }
    // Only the exact word pays, so even a trailing line break makes it a failure. The end callback
    // still runs once for each of the six answers.
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(ended, 6);
}

TEST_F(HostMessagesTest, ARejectedMessageChangesNothing) {
    engine::prefs().setInt("coins", 70);
    // The time scale starts at 0, as during a video, because an answer wrongly taken would set it
    // to 1 and show up below.
    engine::Time::setTimeScale(0.0f);
    int paid = 0;
    ads().onReward = [&] { ++paid; };
    engine::log::Capture logged;
    for (const char* operation : {"Reset", "ReceiveReward", "SetAdTag"}) hostSends("AdEmpty", operation, "Reward");
    hostSends("AdEmpty\r", "ReceiveRewardFromAndroid", "Reward");
    hostSends("AdModuleManager", "SetEnableAD", std::string(4096, 't'));
    // Three unknown operations, one bad object name and one argument that is too long make five
    // lines, one for each message.
    EXPECT_EQ(logged.lines().size(), 5u) << "each rejection is said: " << logged.text();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(ads().AdTag);
    EXPECT_FALSE(chest().EnableAD);
    EXPECT_EQ(engine::prefs().getInt("coins", 0), 70);
}

TEST_F(HostMessagesTest, SetEnableADIsTrueInAnyLetterCaseOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"TRUE", true}, {"True", true}, {"true", true}, {"yes", false}, {"1", false}, {" true", false}, {"", false},
    };
    for (auto [text, enabled] : cases) {
        // Starts from the opposite value, so a message that wrote nothing would fail, also where
        // false is expected.
        chest().EnableAD = !enabled;
        hostSends("AdModuleManager", "SetEnableAD", text);
        EXPECT_EQ(chest().EnableAD, enabled) << text;
    }
}

TEST_F(HostMessagesTest, HideChestPanelAfterTheDelayOrAtOnceForANonNumber) {
    hostSends("AdModuleManager", "SetEnableAD", "true");
    chest().ShowChestPanel();
    ChestPanel* panel = chest().currentChestPanel();
    ASSERT_TRUE(shown(&panel->gameObject()));
    hostSends("AdModuleManager", "HideChestPanel", "2.5");
    // Checked on both sides of the delay: still up at 2.4 s, gone at 2.6 s.
    seconds(2.4f);
    EXPECT_TRUE(shown(&panel->gameObject()));
    seconds(0.2f);
    EXPECT_FALSE(shown(&panel->gameObject()));

    chest().ShowChestPanel();
    for (const char* text : {"soon", "2,5", "nan", ""}) {
        // Each text has to hide the panel anew. No frame is run, so hiding must happen within the
        // message itself; \"2,5\" is not read as a delay of 2.
        panel->gameObject().setActive(true);
        hostSends("AdModuleManager", "HideChestPanel", text);
        EXPECT_FALSE(shown(&panel->gameObject())) << text;
    }
}

TEST_F(HostMessagesTest, TheChestModuleIsOnlyAddressedInTheMenu) {
    world.loadScene("GamePlay");
    frames(1);
    // Refused by scene, not by spelling: the same message is taken while the menu is loaded.
    EXPECT_NE(send("AdModuleManager", "SetEnableAD", "true"), "");
    EXPECT_EQ(send("AdEmpty", "SetAdTagToTrue"), "");  // the facade goes everywhere
}

}  // namespace
}  // namespace ads_test
