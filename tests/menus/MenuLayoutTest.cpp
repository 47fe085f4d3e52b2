// The menu screen fits the window's shape: the runner on the podium is never hidden behind
// the title, the best score or the play button, every control lies inside the window, and
// the arrangement follows the window when it is resized between portrait and landscape.
#include <string>
#include <utility>
#include <vector>

#include "content/menu/MenuLayout.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "tests/menus/MenuFixture.h"

namespace menu_test {
namespace {

using engine::ui::Rect;
using engine::Vec2;
using engine::Vec3;

struct Window {
    int width, height;
};

// GoogleTest finds this overload by argument lookup and prints a failing window as, say, 540x960
// instead of raw bytes.
void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }

Vec2 sizeOf(Window w) { return {static_cast<float>(w.width), static_cast<float>(w.height)}; }

bool overlap(const Rect& a, const Rect& b) { return !a.intersect(b).empty(); }

class MenuLayoutTest : public MenuFixture {
protected:
    // The screen size is static and outlives the fixture, so it is put back for the tests that
    // follow.
    ~MenuLayoutTest() override { engine::ui::Canvas::setScreenSize({540, 960}); }

    void resize(Window w) {
        engine::ui::Canvas::setScreenSize(sizeOf(w));
        // The layout gets frames to follow the new size before anything is measured.
        frames(2);
    }

    // The selected runner's box as the camera shows it, in window pixels (y down).
    Rect runnerOnScreen() {
        const GameObject* runner = menu().mainMenuCharacters[size_t(GameManager::instance()->selectedCharacter)];
        const auto* box = runner->getComponent<engine::Collider>();
        const engine::Camera* camera = engine::Camera::main();
        const Vec2 window = engine::ui::Canvas::screenSize();
        // Starts inside out, so the first corner replaces both ends whatever its position.
        Rect r{Vec2(1e9f), Vec2(-1e9f)};
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose the corner. For i = 5 they give (1, 0, 1), which less
            // 0.5 is (0.5, -0.5, 0.5), half the box size in each direction from the centre.
            const Vec3 corner = box->center() + box->size() * (Vec3(i & 1, (i >> 1) & 1, (i >> 2) & 1) - 0.5f);
            const Vec3 world = Vec3(runner->transform().localToWorld() * engine::Vec4(corner, 1.0f));
            const Vec3 p = camera->worldToScreenPoint(world, window);
            // The camera counts y up from the bottom while UI rectangles count it down from the
            // top. In a window 960 high, 100 becomes 860.
            const Vec2 flipped{p.x, window.y - p.y};
            r.min = glm::min(r.min, flipped);
            r.max = glm::max(r.max, flipped);
        }
        return r;
    }

    static Rect windowRect(const std::string& name) { return engine::ui::findVisible(name).window; }
};

class MenuLayoutAtSize : public MenuLayoutTest, public testing::WithParamInterface<Window> {};

TEST_P(MenuLayoutAtSize, TheRunnerStandsClearOfTheScreensTextAndEveryControlFits) {
    const Window w = GetParam();
    resize(w);
    const Rect screen{Vec2(0.0f), sizeOf(w)};
    const Rect runner = runnerOnScreen();
    // The intersection equals the runner's rectangle only if all of it lies inside the window.
    EXPECT_EQ(runner.intersect(screen), runner) << "the runner is cut off";
    // A quarter of the height is the least allowed, 240 pixels in a window 960 high. Without this
    // limit a tiny runner would pass every overlap check.
    EXPECT_GT(runner.size().y, 0.25f * screen.size().y) << "the runner is too small to see";
    for (const char* name : {"OnPlayButtonClicked", "BestScore", "Title"}) {
        const Rect r = windowRect(name);
        // An empty rectangle covers nothing, so a missing object could pass the overlap check
        // unnoticed. The test stops here instead.
        ASSERT_FALSE(r.empty()) << name;
        EXPECT_FALSE(overlap(r, runner)) << name << " covers the runner";
    }
    std::vector<Rect> captions;
    Rect title;
    const GameObject* titleObject = engine::ui::findVisible("Title").object;
    // Several objects are called "Caption" and a lookup by name returns just one, so the whole UI
    // is walked. The overlaps are tested afterwards, because the title may come after some
    // captions.
    engine::ui::forEachUiObject([&](GameObject& o, const engine::ui::Placement& placed, const auto&) {
        if (o.name() == "Caption") captions.push_back(placed.screenRect());
        // Compared by address, so another object of the same name cannot be taken for the title.
        if (&o == titleObject) title = placed.screenRect();
    });
    for (const Rect& caption : captions) EXPECT_FALSE(overlap(title, caption)) << "a button's caption on the title";
    std::vector<std::pair<std::string, Rect>> controls;
    engine::ui::forEachUiObject([&](GameObject& o, const engine::ui::Placement& placed, const auto&) {
        if (!o.getComponent<engine::ui::Selectable>()) return;
        const Rect r = placed.screenRect();
        // Half a pixel of slack on each side allows for rounding in the layout.
        EXPECT_GE(r.min.x, -0.5f) << o.name();
        EXPECT_GE(r.min.y, -0.5f) << o.name();
        EXPECT_LE(r.max.x, screen.max.x + 0.5f) << o.name();
        EXPECT_LE(r.max.y, screen.max.y + 0.5f) << o.name();
        // Each control is compared with those met before it, so every pair is tested once.
        for (const auto& [name, other] : controls) EXPECT_FALSE(overlap(r, other)) << o.name() << " on " << name;
        controls.emplace_back(o.name(), r);
    });
}

// The sizes run from tall portrait through nearly square to very wide, so both arrangements and
// the shapes close to the change between them are covered.
INSTANTIATE_TEST_SUITE_P(Windows, MenuLayoutAtSize,
                         testing::Values(Window{360, 640}, Window{540, 960}, Window{768, 1024}, Window{1000, 900},
                                         Window{1024, 768}, Window{1000, 560}, Window{640, 360}, Window{1920, 1080},
                                         Window{2400, 1080}),
                         [](const testing::TestParamInfo<Window>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a case
                             // name, so an x joins the numbers.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(MenuLayoutTest, TurningTheWindowRearrangesTheMenuAndBack) {
    resize({540, 960});
    const Rect portraitPlay = windowRect("OnPlayButtonClicked");
    const engine::Camera* camera = engine::Camera::main();
    EXPECT_EQ(camera->transform().position(), content::MenuLayout::kEye);

    resize({1000, 560});
    const Rect wide = runnerOnScreen();
    // Half of the 1000 pixel width is 500, so the runner's centre must lie in the left half.
    EXPECT_LT(wide.center().x, 500.0f) << "the runner stands left of the column";
    EXPECT_GT(windowRect("OnPlayButtonClicked").min.x, wide.max.x);

    resize({540, 960});
    EXPECT_EQ(camera->transform().position(), content::MenuLayout::kEye);
    // Compared exactly with the first measurement: going to landscape and back must leave no
    // drift.
    EXPECT_EQ(windowRect("OnPlayButtonClicked"), portraitPlay);
}

TEST_F(MenuLayoutTest, TheRunnerSelectionShowsTheRunnerLargeBetweenItsArrowsInLandscape) {
    resize({1000, 560});
    open("OnCharacterSelectButtonClicked");
    const Rect runner = runnerOnScreen();
    // 0.45 of 560 is 252 pixels, well above the quarter of the height asked of the menu's own
    // view.
    EXPECT_GT(runner.size().y, 0.45f * 560) << "much bigger than the portrait camera shows it";
    EXPECT_GE(runner.min.x, windowRect("OnPreviousCharacterCalled").max.x);
    EXPECT_LE(runner.max.x, windowRect("OnNextCharacterCalled").min.x);
    for (const char* name : {"Top", "Bottom", "OnCharacterSelectedCallback"})
        EXPECT_FALSE(overlap(windowRect(name), runner)) << name;

    // Turned while the selection is still open, to show that the close view belongs to landscape
    // only and portrait keeps its usual eye point.
    resize({540, 960});
    EXPECT_EQ(engine::Camera::main()->transform().position(), content::MenuLayout::kEye);
    resize({1000, 560});
    click("OnCharacterCrossClicked");
    // The click has already run one frame. One more lets the camera settle before the runner is
    // measured back on its menu side.
    frames(1);
    EXPECT_LT(runnerOnScreen().center().x, 500.0f);
}

}  // namespace
}  // namespace menu_test
