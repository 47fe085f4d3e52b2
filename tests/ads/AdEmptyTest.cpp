/*
 * Drives the advert facade against a scripted host and checks what it pays, shows, stops and
 * sends. The reward tests launch the menu, switch adverts live with a host message, ask for a
 * reward and then answer in the host's place. Results are read from the paid counter, the time
 * scale, the dialogs and the recorded host calls. Real time is tied to the frames a test runs, so
 * the waits of a minute pass without waiting. The later tests cover platform choice, the debug
 * log, wiping the save, unlock buttons and the objects that depend on the platform.
 */
#include "tests/ads/AdsFixture.h"

#include <filesystem>
#include <fstream>

#include "ads/ADButton.h"
#include "ads/plat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Strings.h"
#include "menus/HideLoadingImage.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace ads_test {
namespace {

using engine::Time;

// An empty component: RewardVideoEndCallback.add wants an owner along with the action, and this
// one serves as nothing more.
struct Listener : engine::Component {};

class AdEmptyTest : public AdsFixture {
protected:
    // Real time follows the simulated frames, so a time limit can be approached and passed by
    // exact amounts. The source is static and outlives the test, which is why the destructor takes
    // it out again.
    AdEmptyTest() { Time::setRealtimeSource(Time::frameClock); }
    ~AdEmptyTest() override { Time::setRealtimeSource(nullptr); }

    // hostSends runs a frame, so the message is delivered before AdTag is read. A failed
    // ASSERT_TRUE returns from this helper only; the calling test goes on.
    void goLive() {
        hostSends("AdEmpty", "SetAdTagToTrue");
        ASSERT_TRUE(ads().AdTag);
    }
    // The reward handed to the facade. It counts its runs, so a reward paid twice shows as 2. It
    // captures the fixture and must not be run after the test.
    std::function<void()> payer() {
        return [this] { ++paid; };
    }
    engine::GameObject* dialog() { return ads().RewardDialog(); }

    int paid = 0;
};

TEST_F(AdEmptyTest, NotLivePaysAtOnceWithoutADialogOrAVideo) {
    launch();
    ads().ShowRewardPanel("prompt.revive", payer());
    // No frame runs between the request and these checks, so the reward is paid inside
    // ShowRewardPanel itself.
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(shown(dialog()));
    EXPECT_TRUE(calls().empty());
}

TEST_F(AdEmptyTest, LivePromptWaitsForYesThenForTheHostsAnswer) {
    launch();
    goLive();
    ads().ShowRewardPanel("prompt.revive", payer());
    EXPECT_TRUE(shown(dialog()));
    // The prompt is looked up when shown: the Chinese text as written, or its English.
    EXPECT_EQ(ads().DialogText()->shown(), "Watch a video to revive");
    // The dialog is already open here: the text has to follow the language without a second
    // ShowRewardPanel.
    engine::ui::setLanguage(engine::ui::Language::Chinese);
    EXPECT_EQ(ads().DialogText()->shown(), "观看视频复活");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    click(dialog(), "Button_Yes");
    EXPECT_FALSE(shown(dialog()));
    // Time stops with the video, not with the question: the scale was still 1 while the dialog was
    // open.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(calls(), std::vector<std::string>{"ADShowReward Reward"});
    // Half a second of frames with no answer: waiting alone must not pay.
    frames(30);
    EXPECT_EQ(paid, 0);
    answer("Reward");
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    answer("Reward");  // a second answer finds nothing to pay
    EXPECT_EQ(paid, 1);
}

TEST_F(AdEmptyTest, OnlyTheExactAnswerPaysButEveryAnswerEndsTheVideo) {
    launch();
    goLive();
    int ended = 0;
    auto& owner = world.activeScene().createObject("Owner").addComponent<Listener>();
    ads().RewardVideoEndCallback.add(owner, [&] { ++ended; });
    // Near misses of the paying word: other case, a space before or after, the word inside an
    // error, nothing at all, and the word with three more bytes behind it. None may pay, so the
    // comparison must neither trim nor ignore case.
    for (const char* text : {"reward", " Reward", "Reward ", "REWARD", "fail: Reward", "", "Reward\xe2\x80\x8b"}) {
        ads().ShowRewardPanel("", payer());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        answer(text);
        EXPECT_EQ(paid, 0) << text;
        EXPECT_EQ(Time::timeScale(), 1.0f) << text;
    }
    // One run for each of the seven answers, though the action was added once: it stays registered
    // from one video to the next.
    EXPECT_EQ(ended, 7);
}

TEST_F(AdEmptyTest, NoDropsTheRewardSoAnotherVideoCannotPayIt) {
    launch();
    goLive();
    ads().ShowRewardPanel("观看视频获得奖励", payer());
    click(dialog(), "Button_No");
    EXPECT_FALSE(shown(dialog()));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(calls().empty());
    ads().ADShowReward("宝箱激励");  // the chest's own video, answered with success
    answer("Reward");
    // Only the dropped reward raises the counter, so a 1 here would mean that the chest's video
    // had paid for the request ended by No.
    EXPECT_EQ(paid, 0);
}

TEST_F(AdEmptyTest, AFailedVideoLeavesNothingForALaterOneToPay) {
    launch();
    goLive();
    ads().ShowRewardPanel("", payer());
    answer("fail: closed before the end");
    // The failure has to discard the stored reward as well as end the wait; if the reward were
    // kept, the success of this second video would run it.
    ads().ADShowReward("宝箱激励");
    answer("Reward");
    EXPECT_EQ(paid, 0);
}

TEST_F(AdEmptyTest, EmptyPromptGoesStraightToTheVideo) {
    launch();
    goLive();
    ads().ShowRewardPanel("", payer());
    EXPECT_FALSE(shown(dialog()));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The same request that Yes sends from the dialog, here without a click or a frame in between.
    EXPECT_EQ(calls(), std::vector<std::string>{"ADShowReward Reward"});
}

TEST_F(AdEmptyTest, AVideoTheHostNeverAnswersCountsAsFailedAfterAMinute) {
    launch();
    goLive();
    ads().ShowRewardPanel("", payer());
    engine::log::Capture logged;
    // 59 frames of one second stay under the limit; the 1.5 s frame further down brings the wait
    // to 60.5 s and passes it.
    for (int i = 0; i < 59; ++i) world.frame(1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(ads().waitingForAnswer());
    EXPECT_TRUE(logged.lines().empty()) << logged.text();
    world.frame(1.5f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(ads().waitingForAnswer());
    // The whole list is compared, so the timeout must be logged exactly once.
    EXPECT_EQ(logged.lines(), std::vector<std::string>{
                                  "bendrunner: no answer from the host to the rewarded video: taken as failed"});
    answer("Reward");  // too late: the request is over
    EXPECT_EQ(paid, 0);
}

TEST_F(AdEmptyTest, AnAnswerNobodyAskedForChangesNothing) {
    launch();
    goLive();
    int ended = 0;
    auto& owner = world.activeScene().createObject("Owner").addComponent<Listener>();
    ads().RewardVideoEndCallback.add(owner, [&] { ++ended; });
    // The reward is set directly, with no request open, so a facade that went by the answer's text
    // alone would pay here.
    ads().onReward = payer();
    Time::setTimeScale(0.0f);  // paused
    answer("Reward");
    answer("fail: closed before the end");
    // The pause belongs to something else, so a stray answer must not set time running again.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(ended, 0);
}

TEST_F(AdEmptyTest, TheHostLogSaysALateOrStrayAnswerIsIgnored) {
    const std::filesystem::path log = std::filesystem::temp_directory_path() / "bendrunner-late-answer.log";
    std::string error;
    ASSERT_TRUE(engine::Host::openLog(log, error)) << error;
    launch();
    goLive();
    answer("Reward");  // nothing asked yet
    ads().ShowRewardPanel("", payer());
    engine::log::Capture timedOut;
    // 61 s passes the one-minute limit, so the next answer meets a request that has ended, where
    // the first one met none.
    seconds(61.0f);
    answer("Reward");
    // Closed before reading, so that the text read back is complete and the file can then be
    // removed.
    engine::Host::closeLog();
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(log);
    // The same answer gets two different notes: the first came before any request, the second
    // after one had timed out.
    EXPECT_NE(text.find("<- AdEmpty.ReceiveRewardFromAndroid Reward not asked for, ignored\n"), std::string::npos) << text;
    EXPECT_NE(text.find("<- AdEmpty.ReceiveRewardFromAndroid Reward late, ignored\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Reward accepted"), std::string::npos) << text;
    EXPECT_EQ(paid, 0);
}

TEST_F(AdEmptyTest, OnlyTimeInFrontCountsTowardsTheWait) {
    launch();
    goLive();
    ads().ShowRewardPanel("", payer());
    seconds(5.0f);
    engine::Host::postBackground();  // the video's activity covers the game
    // Two minutes in the background, twice the limit, must add nothing to the wait.
    for (int i = 0; i < 120; ++i) world.frame(1.0f);
    engine::Host::postForeground();
    engine::log::Capture logged;
    seconds(54.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);  // 59 s in front so far
    EXPECT_TRUE(ads().waitingForAnswer());
    // 5 + 54 + 1.1 makes 60.1 s in front, just past the minute.
    seconds(1.1f);
    EXPECT_FALSE(ads().waitingForAnswer());
    EXPECT_TRUE(logged.has("no answer from the host"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(paid, 0);
}

TEST_F(AdEmptyTest, AnAnswerLongAfterTheReturnToTheFrontStillPays) {
    launch();
    goLive();
    ads().ShowRewardPanel("", payer());
    engine::Host::postBackground();
    seconds(30.0f);
    // Returning without an answer must not count as a failure: the request stays open for the ten
    // seconds that follow.
    engine::Host::postForeground();
    seconds(10.0f);  // the host's answer takes its time
    answer("Reward");
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(AdEmptyTest, OppoTurnsTheInterstitialIntoANativeAdvertButNotTheStaticTwin) {
    launch("OPPO");
    EXPECT_EQ(AdEmpty::CurrentPlatform(), AdEmpty::platformName::OPPO);
    ads().ADShowChaPing();
    AdEmpty::ADShowChaPing_Static();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(calls(), (std::vector<std::string>{"ADShowNative", "ADShowChaPing"}));
}

TEST_F(AdEmptyTest, PlatformFromTheHostOrVivo) {
    // Names match by exact case: lower-case "oppo" ends as VIVO, just as an unread name does.
    const std::pair<std::optional<std::string>, AdEmpty::platformName> cases[] = {
        {"MI", AdEmpty::platformName::MI},     {"VIVO", AdEmpty::platformName::VIVO},
        {"oppo", AdEmpty::platformName::VIVO}, {std::nullopt, AdEmpty::platformName::VIVO},
    };
    for (const auto& [name, platform] : cases) {
        // Each round needs a facade that starts afresh, so the static state is reset before it is
        // created, and it is destroyed, with a frame run, afterwards. launch is left out because a
        // second facade beside the menu's would destroy itself.
        AdEmpty::resetStatics();
        test_support::host().platform = name;
        engine::GameObject& o = world.activeScene().createObject("AdEmpty");
        o.addComponent<AdEmpty>();
        EXPECT_EQ(AdEmpty::CurrentPlatform(), platform) << name.value_or("(unread)");
        world.destroy(o);
        frames(1);
    }
}

TEST_F(AdEmptyTest, CallsWithTheirOwnHostNames) {
    launch();
    ads().ADShowMoreExciting();
    ads().Btn_CloseNativeAd();
    ads().SignoutOnlyAccount();
    ads().ADShowQuit();
    ads().CloseAD();
    ads().OpenAD();
    ads().ADShowNative(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"MoreExciting", "DestroyNativeAd", "SignOutOnlyAccount", "ADShowQuit",
                                                 "CloseAD", "OpenAD", "ADShowNative"}));
    // ADShowReward reaches the host only while adverts are live, so the tag is set by hand;
    // clearing the calls leaves just this one to compare.
    ads().AdTag = true;
    clearCalls();
    ads().ADShowReward("");
    EXPECT_EQ(calls(), std::vector<std::string>{"ADShowReward "});  // passed through unchanged
}

TEST_F(AdEmptyTest, LoopDialogOutsideTheMenuOffersAVideoThatPaysNothing) {
    launch();
    ads().ShowLoopDialog();  // the first scene: nothing
    EXPECT_FALSE(shown(ads().LoopDialog()));
    EXPECT_TRUE(calls().empty());
    world.loadScene("GamePlay");
    frames(1);
    ads().ShowLoopDialog();
    EXPECT_TRUE(shown(ads().LoopDialog()));
    EXPECT_EQ(calls(), std::vector<std::string>{"ADShowNative"});
    click(ads().LoopDialog(), "Button_No");
    EXPECT_FALSE(shown(ads().LoopDialog()));
    // Only the last call is checked, as the one made on opening is still in the list.
    EXPECT_EQ(calls().back(), "ADShowChaPing");
}

TEST_F(AdEmptyTest, TheDebugLogGoesOffBeforeTheFirstFrame) {
    engine::log::setEnabled(true);  // on until the facade's first frame
    launch();
    EXPECT_FALSE(engine::log::enabled());
}

TEST_F(AdEmptyTest, VerboseKeepsTheDebugLogOn) {
    // Has to be set before launch, since the frame run there is the one in which the log would go
    // off.
    AdEmpty::keepDebugLog = true;
    engine::log::setEnabled(true);
    launch();
    EXPECT_TRUE(engine::log::enabled());
}

TEST_F(AdEmptyTest, EndOfVideoActionsOfDestroyedOwnersAreForgotten) {
    launch();
    int ended = 0;
    engine::GameObject& o = world.activeScene().createObject("Owner");
    ads().RewardVideoEndCallback.add(o.addComponent<Listener>(), [&] { ++ended; });
    world.destroy(o);
    frames(1);
    ads().ADShowReward("Reward");  // adverts not live: answered at once
    EXPECT_EQ(ended, 0);
    // The entry itself must be gone, not merely skipped when the video ends.
    EXPECT_EQ(ads().RewardVideoEndCallback.count(), 0u);
}

TEST_F(AdEmptyTest, DeleteStowboxWipesTheSaveOnEveryFacadeItIsSetOn) {
    launch();
    engine::prefs().setInt("coins", 500);
    engine::GameObject& copy = world.activeScene().createObject("AdEmpty");
    // The id is taken now because the reference is no longer valid once the copy has been
    // destroyed.
    const std::uint32_t id = copy.id();
    copy.addComponent<AdEmpty>(true);  // a copy that then destroys itself still wipes
    // Checked before any frame runs: the wipe happens while the component is being added.
    EXPECT_FALSE(engine::prefs().hasKey("coins"));
    frames(1);
    EXPECT_FALSE(world.isAlive(id));
    EXPECT_NE(AdEmpty::Instance, nullptr);
}

TEST_F(AdEmptyTest, ShippedScenesNeverWipeTheSave) {
    // Saved before launch, so that the first facade is tested too; each scene load below builds
    // the session objects again.
    engine::prefs().setInt("coins", 500);
    launch();
    world.loadScene("GamePlay");
    frames(2);
    world.loadScene("MainMenu");
    frames(2);
    EXPECT_EQ(engine::prefs().getInt("coins", 0), 500);
}

TEST_F(AdEmptyTest, AdButtonKeysAndUnlocking) {
    launch();
    engine::Scene& scene = world.activeScene();
    auto button = [&](engine::GameObject& parent, ADButton::AdKeyType type) -> ADButton& {
        engine::GameObject& o = scene.createObject("Unlock", &parent);
        o.addComponent<engine::ui::Button>();
        return o.addComponent<ADButton>(type);
    };
    // Both parents carry the same name on purpose, so that two separate buttons end up with one
    // key.
    engine::GameObject& left = scene.createObject("Skin");
    engine::GameObject& right = scene.createObject("Skin");
    ADButton& a = button(left, ADButton::AdKeyType::ParentName);
    ADButton& b = button(right, ADButton::AdKeyType::ParentName);
    ADButton& guid1 = button(left, ADButton::AdKeyType::Guid);
    ADButton& guid2 = button(left, ADButton::AdKeyType::Guid);
    EXPECT_EQ(a.key, "Skin");
    // The text form of a GUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(guid1.key.size(), 36u);
    EXPECT_NE(guid1.key, guid2.key);  // new on every creation
    click(&a.gameObject());          // not live: unlocked at once
    EXPECT_EQ(engine::prefs().getInt("Skin", 0), 1);
    frames(1);
    EXPECT_FALSE(shown(&a.gameObject()));
    EXPECT_FALSE(shown(&b.gameObject()));  // same parent name, same key
    // Under the same parent as the clicked button, but with a key of its own, so it stays locked.
    EXPECT_TRUE(shown(&guid1.gameObject()));
}

TEST_F(AdEmptyTest, TheLoadingImageIsDarkOnMiOnly) {
    for (const char* platform : {"MI", "OPPO"}) {
        AdEmpty::resetStatics();
        test_support::host().platform = platform;
        engine::GameObject& o = world.activeScene().createObject("AdEmpty");
        o.addComponent<AdEmpty>();
        engine::GameObject& image = world.activeScene().createObject("Loading");
        image.addComponent<engine::ui::Image>();
        const HideLoadingImage& colours = image.addComponent<HideLoadingImage>();
        frames(1);
        // The expected colour comes from the component, so the test fixes which one is chosen, not
        // its value. The name is wrapped in a string because comparing two char pointers would
        // compare addresses.
        const engine::Vec4 expected = std::string(platform) == "MI" ? colours.hideColor : colours.showColor;
        EXPECT_EQ(image.getComponent<engine::ui::Image>()->color, expected) << platform;
        world.destroy(o);
        world.destroy(image);
        frames(1);
    }
}

TEST_F(AdEmptyTest, LoadingShowsItsPanelForFourSecondsOfRealTime) {
    launch();
    engine::GameObject* panel = ads::descendant(ads().gameObject(), "LoadingPanle");
    ASSERT_NE(panel, nullptr);
    // With game time stopped, only a wait counted in real time can still run out.
    engine::Time::setTimeScale(0.0f);
    ads().Loading(panel);
    // 3.9 s is 234 frames, just short of the four seconds; the 12 frames after it reach 4.1 s.
    seconds(3.9f);
    EXPECT_TRUE(shown(panel));
    seconds(0.2f);
    EXPECT_FALSE(shown(panel));
}

TEST_F(AdEmptyTest, PlatHidesItsObjectOffOppo) {
    // The platform is fixed before plat is added. The object has no parent, so its own active flag
    // shows what plat did.
    launch("MI");
    engine::GameObject& o = world.activeScene().createObject("OppoOnly");
    o.addComponent<plat>();
    frames(1);
    EXPECT_FALSE(o.activeSelf());
}

TEST_F(AdEmptyTest, PlatKeepsItsObjectOnOppo) {
    launch("OPPO");
    engine::GameObject& o = world.activeScene().createObject("OppoOnly");
    o.addComponent<plat>();
    frames(1);
    EXPECT_TRUE(o.activeSelf());
}

}  // namespace
}  // namespace ads_test
