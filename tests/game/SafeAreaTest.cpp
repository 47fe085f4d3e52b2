// Under a notch: with the safe-area insets a phone reports, every control and every text
// of the run's screen, the menu and their popups lies inside the safe area at every window
// size, while a popup's dimmer still reaches the screen's edges.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/game/GamePlayUIFixture.h"
#include "tests/menus/MenuFixture.h"

namespace safe_area {
namespace {

using engine::GameObject;
using engine::ui::Canvas;
using engine::ui::Insets;
using engine::ui::Rect;

struct Window {
    int width, height;
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }

// A phone's insets in CSS pixels (47 over a portrait notch, 34 for the home bar; 47 each
// side in landscape, 21 below), at this window's pixel ratio against a 390-px-wide phone.
Insets notchFor(Window w) {
    const float ratio = static_cast<float>(std::min(w.width, w.height)) / 390.0f;
    if (w.height > w.width) return {47.0f * ratio, 0.0f, 34.0f * ratio, 0.0f};
    return {0.0f, 47.0f * ratio, 21.0f * ratio, 47.0f * ratio};
}

void useWindow(Window w) {
    Canvas::setScreenSize({static_cast<float>(w.width), static_cast<float>(w.height)});
    Canvas::setSafeArea(notchFor(w));
}

bool inside(const Rect& r, const Rect& area) {
    constexpr float kSlack = 0.5f;  // rounding
    return r.min.x >= area.min.x - kSlack && r.min.y >= area.min.y - kSlack && r.max.x <= area.max.x + kSlack &&
           r.max.y <= area.max.y + kSlack;
}

// Every visible control and non-empty text, as much of it as its masks let show.
void expectAllInsideSafeArea(const std::string& what) {
    const Rect safe = Canvas::safeRect();
    int seen = 0;
    engine::ui::forEachUiObject([&](GameObject& o, const engine::ui::Placement& placed, const auto& clip) {
        const auto* text = o.getComponent<engine::ui::Text>();
        const bool shown = text && text->enabled() && !text->text.empty();
        if (!shown && !o.getComponent<engine::ui::Selectable>()) return;
        Rect r = placed.screenRect();
        if (clip) r = r.intersect(*clip);
        if (r.empty()) return;
        ++seen;
        EXPECT_TRUE(inside(r, safe)) << what << ": " << o.name() << (shown ? " \"" + text->text + "\"" : "")
                                     << " reaches under the notch";
    });
    EXPECT_GT(seen, 0) << what;
}

void show(GameObject* popup) {
    ASSERT_NE(popup, nullptr);
    popup->setActive(true);
    popup->transform().setLocalScale(engine::Vec3(1.0f));
}

class HudSafeArea : public hud_test::HudFixture, public testing::WithParamInterface<Window> {
protected:
    ~HudSafeArea() override {
        Canvas::setSafeArea({});
        Canvas::setScreenSize({540, 960});
    }
};

TEST_P(HudSafeArea, TheRunsScreenAndItsPopupsKeepClearOfTheNotch) {
    useWindow(GetParam());
    startRun();
    frames(30);
    expectAllInsideSafeArea("running");

    show(ui().pausePopup);
    frames(30);
    expectAllInsideSafeArea("paused");
    // The dimmer behind the card still covers the whole screen.
    const Rect dim = ui().pausePopup->transform().find("Backdrop")->gameObject()
                         .getComponent<engine::ui::RectTransform>()->screenRect();
    EXPECT_TRUE(inside({{0.0f, 0.0f}, Canvas::screenSize()}, dim));
    ui().pausePopup->setActive(false);

    show(offer().saveMePopUp);
    frames(30);
    expectAllInsideSafeArea("revive offer");
}

class MenuSafeArea : public menu_test::MenuFixture, public testing::WithParamInterface<Window> {
protected:
    ~MenuSafeArea() override {
        Canvas::setSafeArea({});
        Canvas::setScreenSize({540, 960});
    }
};

TEST_P(MenuSafeArea, TheMenuAndItsPopupsKeepClearOfTheNotch) {
    useWindow(GetParam());
    frames(30);
    expectAllInsideSafeArea("menu");
    for (GameObject* popup : {menu().SettingsPopup, menu().StorePopup, menu().quitPopup}) {
        show(popup);
        frames(30);
        expectAllInsideSafeArea(popup->name());
        popup->setActive(false);
    }
}

const auto kWindows = testing::Values(Window{360, 640}, Window{540, 960}, Window{1080, 1920}, Window{640, 360},
                                      Window{1000, 560}, Window{1920, 1080}, Window{768, 1024});
std::string windowName(const testing::TestParamInfo<Window>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(Windows, HudSafeArea, kWindows, windowName);
INSTANTIATE_TEST_SUITE_P(Windows, MenuSafeArea, kWindows, windowName);

}  // namespace
}  // namespace safe_area
