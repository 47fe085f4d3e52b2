/*
 * Checks UI scripts, text files of timed clicks and key presses, from parsing to their effect on
 * live buttons. Parsing either gives a script with its steps sorted by time or returns null with
 * an error that names file and line. The playing tests then advance a clock frame by frame: the
 * script puts its input into a FrameBuilder, and the finished frame is sent to the UI. Steps that
 * can't be carried out go to the log and mark the script as failed.
 */
#include "app/UiScript.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/FrameBuilder.h"
#include "engine/input/UiPointer.h"
#include "tests/ui/UiFixture.h"

namespace {

using engine::ui::Button;
using engine::ui::Image;

// One malformed line and the error it must cause. name becomes the suffix of the test's name, so
// it must be unique and made of letters and digits only.
struct BadLine {
    const char* name;
    const char* text;
    const char* message;  // expected in the error after "script.txt:2: "
};

class UiScriptBadLine : public testing::TestWithParam<BadLine> {};

TEST_P(UiScriptBadLine, IsAnErrorNamingItsLine) {
    std::string error;
    const std::string text = std::string("at 0 key Up\n") + GetParam().text + "\n";
    EXPECT_EQ(UiScript::parse(text, "script.txt", error), nullptr);
    EXPECT_EQ(error.rfind("script.txt:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Lines, UiScriptBadLine,
                         testing::Values(BadLine{"NoTime", "click Play", "expected \"at SECONDS"},
                                         BadLine{"TimeNotANumber", "at soon click Play", "seconds"},
                                         BadLine{"NegativeTime", "at -1 click Play", "seconds >= 0"},
                                         BadLine{"ClickWithoutName", "at 1 click", "needs the name"},
                                         BadLine{"UnknownKey", "at 1 key Banana", "unknown key \"Banana\""},
                                         BadLine{"UnknownStep", "at 1 press Play", "expected click or key"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UiScript, StepsGoByTimeAndKeepFileOrderForEqualTimes) {
    std::string error;
    auto script = UiScript::parse("# a comment\n\nat 2 key Escape\nat 0.5 click OnPowerUpUpgradeButtonClick(0)\n"
                                  "  at 0.5   click  characterPrice[2]  \n",
                                  "s", error);
    ASSERT_NE(script, nullptr) << error;
    const auto& steps = script->steps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].name, "OnPowerUpUpgradeButtonClick(0)");
    EXPECT_EQ(steps[0].line, 4);
    EXPECT_EQ(steps[1].name, "characterPrice[2]");
    EXPECT_EQ(steps[2].kind, UiScript::Step::Kind::Key);
    EXPECT_EQ(steps[2].key, engine::Key::Escape);
}

class UiScriptPlay : public uitest::UiTest {
protected:
    // Plays the script up to `seconds` one frame at a time, feeding the UI as the app does.
    void playTo(UiScript& script, double seconds) {
        // now carries on from the previous call, so no frame is played twice. Adding 1/60 over and
        // over gathers rounding error, and the 1e-9 keeps a frame that lands just past its mark,
        // such as the one at 1.0.
        for (; now <= seconds + 1e-9; now += 1.0 / 60.0) {
            // The script has to act before endFrame, which closes the frame that the UI is about
            // to receive.
            script.play(now, hands);
            engine::sendPointerToUi(hands.endFrame(1.0f / 60.0f));
        }
    }
    engine::FrameBuilder hands;
    double now = 0.0;
};

TEST_F(UiScriptPlay, ClicksTheNamedButtonOnceAtItsTime) {
    hands.setWindowSize({540, 960});
    int clicks = 0;
    button("OnPlayButtonClicked", nullptr, {0.5f, 0.0f}, {300, 120}, clicks);
    std::string error;
    auto script = UiScript::parse("at 1 click OnPlayButtonClicked\nat 1 click OnPlayButtonClicked\n", "s", error);
    ASSERT_NE(script, nullptr);
    // Plays the frames up to 59/60 s and leaves now at about 1.0. The next call therefore plays
    // exactly one frame, and only the first of the two due clicks may land in it.
    playTo(*script, 0.99);
    EXPECT_EQ(clicks, 0);
    playTo(*script, 1.0);
    EXPECT_EQ(clicks, 1) << "steps due together go one a frame";
    playTo(*script, 1.1);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(script->failed());
}

TEST_F(UiScriptPlay, ReportsStepsThatCannotBeDone) {
    int clicks = 0;
    Button& locked = button("Locked", nullptr, {0.5f, 0.5f}, {300, 120}, clicks);
    locked.setInteractable(false);
    button("Hidden", nullptr, {0.5f, 0.0f}, {300, 120}, clicks).gameObject().setActive(false);
    button("Covered", nullptr, {0.5f, 1.0f}, {300, 120}, clicks);
    // Has the same anchor as Covered and is larger, 400x400 against 300x120, so it hides the whole
    // button.
    rect("Dimmer", nullptr, {0.5f, 1.0f}, {400, 400}).addComponent<Image>();
    std::string error;
    auto script = UiScript::parse("at 0 click Locked\nat 0 click Hidden\nat 0 click Covered\nat 0 click Nowhere\n"
                                  "at 99 key Up\n",
                                  "s", error);
    ASSERT_NE(script, nullptr);
    // Must exist before the script plays, since the step errors are read from the log.
    engine::log::Capture logged;
    // 0.2 s is 13 frames, enough for the four due steps even at one a frame. The step at 99 s
    // never comes due, and finish() is what reports it.
    playTo(*script, 0.2);
    script->finish();
    const std::string err = logged.text();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(script->failed());
    EXPECT_NE(err.find("s:1: click Locked: it is not interactable"), std::string::npos) << err;
    EXPECT_NE(err.find("s:2: click Hidden: no active, visible UI object"), std::string::npos) << err;
    EXPECT_NE(err.find("s:3: click Covered: covered by Dimmer"), std::string::npos) << err;
    EXPECT_NE(err.find("s:4: click Nowhere"), std::string::npos) << err;
    EXPECT_NE(err.find("s:5: not reached"), std::string::npos) << err;
}

}  // namespace
