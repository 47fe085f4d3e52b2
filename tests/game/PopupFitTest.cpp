// The run's popups fit every window from a small phone to a landscape desktop: the card
// and its title band lie wholly inside the screen, portrait and landscape. The daily
// word's panel keeps clear of the top bars and of the runner.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "tests/game/GamePlayUIFixture.h"

namespace hud_test {
namespace {

struct Window {
    int width, height;
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }

class PopupFitTest : public HudFixture, public testing::WithParamInterface<Window> {
protected:
    ~PopupFitTest() override { engine::ui::Canvas::setScreenSize({540, 960}); }

    // Shows the popup at the window size and says where its title band and card lie.
    void expectInside(GameObject* popup, const std::string& name) {
        const Window w = GetParam();
        engine::ui::Canvas::setScreenSize({static_cast<float>(w.width), static_cast<float>(w.height)});
        popup->setActive(true);
        popup->transform().setLocalScale(Vec3(1.0f));  // as it is once grown in
        frames(30);
        const engine::ui::Rect screen{{0.0f, 0.0f}, {static_cast<float>(w.width), static_cast<float>(w.height)}};
        for (const char* part : {"Frame/Card", "Frame/Card/Title"}) {
            engine::Transform* found = popup->transform().find(part);
            ASSERT_NE(found, nullptr) << name << ": " << part;
            const engine::ui::Rect r = found->gameObject().getComponent<engine::ui::RectTransform>()->screenRect();
            EXPECT_GE(r.min.x, screen.min.x) << name << " " << part;
            EXPECT_GE(r.min.y, screen.min.y) << name << " " << part;
            EXPECT_LE(r.max.x, screen.max.x) << name << " " << part;
            EXPECT_LE(r.max.y, screen.max.y) << name << " " << part;
            // Still big enough to read: at least a third of the screen's height or width.
            EXPECT_GT(std::max(r.size().x / screen.size().x, r.size().y / screen.size().y), 0.3f)
                << name << " " << part;
        }
    }
};

TEST_P(PopupFitTest, PauseFits) { expectInside(hud.gamePlayUI->pausePopup, "pause"); }
TEST_P(PopupFitTest, ReviveFits) { expectInside(hud.saveMePopUp->saveMePopUp, "revive"); }
TEST_P(PopupFitTest, GameOverFits) { expectInside(hud.saveMePopUp->gameOverPopUp, "game over"); }

// The chase camera shows the runner in the middle of the window, from about 40% to 70% of
// its height.
TEST_P(PopupFitTest, DailyWordPanelLeavesTheRunnerAndTheTopBarsInView) {
    const Window w = GetParam();
    const engine::Vec2 size{static_cast<float>(w.width), static_cast<float>(w.height)};
    engine::ui::Canvas::setScreenSize(size);
    startRun();
    ui().DailyChallengePanelShow();
    frames(30);
    const engine::ui::Rect panel = engine::ui::findVisible("DailyChallengePanel").window;
    const engine::ui::Rect screen{engine::Vec2(0.0f), size};
    EXPECT_EQ(panel.intersect(screen).size(), panel.size()) << "inside the window";
    const engine::ui::Rect runner{size * engine::Vec2(0.4f, 0.4f), size * engine::Vec2(0.6f, 0.7f)};
    EXPECT_TRUE(panel.intersect(runner).empty()) << "over the runner";
    for (const char* bar : {"Score", "Coins", "OnPauseButtonClicked"}) {
        const engine::ui::VisibleObject other = engine::ui::findVisible(bar);
        ASSERT_NE(other.object, nullptr) << bar;
        EXPECT_TRUE(panel.intersect(other.window).empty()) << "over " << bar;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PopupFitTest,
                         testing::Values(Window{360, 640}, Window{540, 960}, Window{1080, 1920}, Window{640, 360},
                                         Window{1000, 560}, Window{1920, 1080}, Window{768, 1024}),
                         [](const testing::TestParamInfo<Window>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace hud_test
