// The real main menu drawn as a window draws it, each frame only where it changed since
// the last: through the idle runner, popups growing in and closing and a language
// switch, every frame is pixel for pixel the frame drawn whole.
#include <memory>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"
#include "tests/menus/MenuFixture.h"

namespace menu_test {
namespace {

class MenuRedraw : public MenuFixture {
protected:
    void SetUp() override {
        std::string error;
        window = engine::Window::open({.width = 270, .height = 480, .headless = true}, &error);
        ASSERT_TRUE(window) << "offscreen GL is not available: " << error;
        renderer = engine::Renderer::create(*window, &error);
        ASSERT_TRUE(renderer) << error;
        ui = engine::ui::UiRenderer::create(&error);
        ASSERT_TRUE(ui) << error;
        renderer->overlay = [this](int w, int h) { ui->draw(w, h, renderer->drawingPart()); };
        renderer->overlayChanges = [this](int w, int h, engine::Damage& d) { ui->prepare(w, h, d); };
        renderer->drawChangesOnly(true);
        world.onRender = [this] { checkFrame(); };
    }
    void TearDown() override { world.onRender = nullptr; }

    void checkFrame() {
        std::string error;
        renderer->render(world);
        const engine::Image kept = renderer->capture(1, error);
        const std::vector<engine::PixelRect> parts = renderer->drawnParts();
        renderer->drawChangesOnly(true);  // the same state drawn whole
        renderer->render(world);
        const engine::Image whole = renderer->capture(1, error);
        ASSERT_FALSE(whole.rgba.empty()) << error;
        ++frames;
        if (parts.empty()) ++still;
        else if (parts.front().area() < 270 * 480) ++inParts;
        if (kept.rgba != whole.rgba) ++differing;
    }

    void playThrough();

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::ui::UiRenderer> ui;
    int frames = 0, inParts = 0, still = 0, differing = 0;
};

void MenuRedraw::playThrough() {
    seconds(1.0f);  // the runner's idle on its stand
    EXPECT_GT(inParts, frames / 2) << "the idle menu is drawn in parts";
    open("OnSettingsButtonClicked");
    click("OnLanguageClicked(zh)");
    seconds(0.3f);
    click("OnLanguageClicked(en)");
    click("OnSettingsCrossClicked");
    seconds(0.3f);
    open("OnMissionButtonClicked");
    click("OnMissionCrossButtonClicked");
    seconds(0.3f);
    EXPECT_EQ(differing, 0) << "of " << frames << " frames, " << inParts << " drawn in parts";
}

TEST_F(MenuRedraw, EveryFrameDrawnInPartsIsTheWholeFrame) { playThrough(); }

TEST_F(MenuRedraw, AlsoWithTheBatterySaversSmallerStretched3DView) {
    renderer->setSceneScale(0.6f);
    playThrough();
}

}  // namespace
}  // namespace menu_test
