// The desktop host's stand-in adverts as a player meets them: over the game with a count-down,
// closed by the CloseAdvert button, answered as the host's protocol says.
#include "content/ads/HostAdvertOverlay.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/DesktopHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiQuery.h"
#include "tests/support/FreshLaunch.h"

namespace {

using engine::Host;
using engine::ui::findVisible;

// Puts a live desktop host with the overlay in front of an otherwise empty world, and keeps what
// the host sends back as "object.operation argument" lines in `answers`.
class HostAdvertOverlayTest : public ::testing::Test {
protected:
    HostAdvertOverlayTest() {
        test_support::launchFresh();
        engine::Time::reset();
        engine::ui::Canvas::setScreenSize({540.0f, 960.0f});
        engine::DesktopHost::Settings settings;
        settings.live = true;
        Host::reset();
        Host::install(std::make_unique<engine::DesktopHost>(settings, std::make_unique<content::HostAdvertOverlay>()));
        Host::setReceiver([this](const engine::HostMessage& m) {
            answers.push_back(m.object + "." + m.operation + " " + m.argument);
            return std::string();
        });
        // The host's messages are delivered as a frame starts, so a test has to run frames before
        // it reads `answers`.
        world.onFrameStart = [] { Host::deliver(); };
        world.frame(kFrame);
    }
    ~HostAdvertOverlayTest() override {
        Host::reset();  // the overlay goes with the host, while the world is still there
        test_support::putBack();
        engine::Time::reset();
    }
    void play(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so 2.1 seconds gives 126 frames even if
        // the product comes out slightly under.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.frame(kFrame);
    }
    // The placeholder text makes a failed comparison readable when the object is not visible. A
    // visible object must have a `Text` of its own, as its result is used unchecked.
    static std::string shown(const char* name) {
        engine::GameObject* o = findVisible(name).object;
        return o ? o->getComponent<engine::ui::Text>()->shown() : "(not shown)";
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    engine::World world;
    std::vector<std::string> answers;
};

TEST_F(HostAdvertOverlayTest, AVideoCountsDownAndClosingItEarlyAnswersAFailure) {
    Host::call("ADShowReward", "revive");
    play(1.0);
    EXPECT_EQ(shown("Title"), "Rewarded video");
    EXPECT_EQ(shown("Seconds"), "4");
    const engine::ui::VisibleObject close = findVisible("CloseAdvert");
    ASSERT_NE(close.object, nullptr);
    // A click takes both a press and a release, here at the same point of the button.
    engine::ui::UiEvents::pointerDown(close.window.center());
    engine::ui::UiEvents::pointerUp(close.window.center());
    play(0.1);
    EXPECT_EQ(findVisible("CloseAdvert").object, nullptr);
    // Comparing the whole list also proves that the early close is answered just once.
    EXPECT_EQ(answers, std::vector<std::string>{"AdEmpty.ReceiveRewardFromAndroid fail: closed before the end"});
}

TEST_F(HostAdvertOverlayTest, AnInterstitialShowsWithoutACountDownAndGoesUnanswered) {
    Host::call("ADShowChaPing");
    play(1.0);
    EXPECT_EQ(shown("Title"), "Interstitial advert");
    EXPECT_EQ(findVisible("CountDown").object, nullptr);
    EXPECT_NE(findVisible("CloseAdvert").object, nullptr);
    // After 3.1 seconds in all the advert has gone by itself, with no click on its button.
    play(2.1);
    EXPECT_EQ(findVisible("CloseAdvert").object, nullptr);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
