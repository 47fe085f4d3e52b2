// Every popup fits every window from a small phone to a landscape desktop, portrait and
// landscape, in English and in Chinese: its card and title band lie wholly inside the
// screen and stay big enough to read, every control on it can be reached, and every text
// on it fits its box and is not drawn too small to read.
// The run's daily word panel keeps clear of the road ahead, the runner and the top bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdEmpty.h"
#include "ads/AdModuleManager.h"
#include "ads/ExtraInfoModule.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "progression/_ObjectiveManager.h"
#include "tests/game/GamePlayUIFixture.h"
#include "tests/menus/MenuFixture.h"

namespace popup_fit {
namespace {

using engine::GameObject;
using engine::ui::Rect;

constexpr int kMinTextPixels = 11;  // smaller letters are a blur on a phone

using engine::ui::Language;

struct Window {
    int width, height;
    Language language = Language::English;
};

void PrintTo(const Window& w, std::ostream* os) {
    *os << w.width << "x" << w.height << " " << engine::ui::languageCode(w.language);
}

std::vector<Window> windows() {
    std::vector<Window> all;
    for (const Language language : {Language::English, Language::Chinese})
        for (const auto& [width, height] : {std::pair{360, 640}, std::pair{409, 728}, std::pair{540, 960}, std::pair{1080, 1920},
                                            std::pair{640, 360}, std::pair{1000, 560}, std::pair{1920, 1080},
                                            std::pair{768, 1024}})
            all.push_back({width, height, language});
    return all;
}
const auto kWindows = testing::ValuesIn(windows());
std::string windowName(const testing::TestParamInfo<Window>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
           engine::ui::languageCode(info.param.language);
}

// The parts of a popup that must lie inside the screen: a card with its title band.
const std::vector<std::string> kCard{"Frame/Card", "Frame/Card/Title"};

bool under(const GameObject& o, const GameObject& root) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

bool inside(const Rect& r, const Rect& screen) {
    constexpr float kSlack = 0.5f;  // rounding
    return r.min.x >= screen.min.x - kSlack && r.min.y >= screen.min.y - kSlack && r.max.x <= screen.max.x + kSlack &&
           r.max.y <= screen.max.y + kSlack;
}

// Sets the window size and shows the popup as it is once grown in; the caller runs frames.
void show(GameObject& popup, Window w) {
    engine::ui::setLanguage(w.language);
    engine::ui::Canvas::setScreenSize({static_cast<float>(w.width), static_cast<float>(w.height)});
    popup.setActive(true);
    popup.transform().setLocalScale(engine::Vec3(1.0f));
}

void expectFits(GameObject& popup, const std::string& name, Window w, const std::vector<std::string>& parts) {
    const Rect screen{{0.0f, 0.0f}, {static_cast<float>(w.width), static_cast<float>(w.height)}};
    for (const std::string& part : parts) {
        engine::Transform* found = popup.transform().find(part);
        ASSERT_NE(found, nullptr) << name << ": " << part;
        const Rect r = found->gameObject().getComponent<engine::ui::RectTransform>()->screenRect();
        EXPECT_TRUE(inside(r, screen)) << name << " " << part;
        // Still big enough to read: at least a third of the screen's height or width.
        EXPECT_GT(std::max(r.size().x / screen.size().x, r.size().y / screen.size().y), 0.3f) << name << " " << part;
    }
    engine::ui::forEachUiObject([&](GameObject& o, const engine::ui::Placement& placed, const auto&) {
        if (!under(o, popup)) return;
        if (o.getComponent<engine::ui::Selectable>()) {
            EXPECT_TRUE(inside(placed.screenRect(), screen)) << name << ": " << o.name() << " is off the screen";
        }
        const auto* text = o.getComponent<engine::ui::Text>();
        if (text && text->enabled() && !text->shown().empty()) {
            const engine::ui::TextLayout& lines = text->layout(placed);
            EXPECT_GE(lines.pixelSize, kMinTextPixels) << name << ": \"" << text->shown() << "\"";
            // A scrolled text grows with its lines; any other keeps them inside its box.
            const engine::Vec2 box = placed.rect.size() + engine::Vec2(1.0f);
            EXPECT_TRUE(lines.size().x <= box.x && (text->wrap || lines.size().y <= box.y))
                << name << ": \"" << text->shown() << "\" (" << lines.size().x << "x" << lines.size().y
                << ") overflows its box of " << box.x - 1.0f << "x" << box.y - 1.0f;
        }
    });
}

// The painted boxes laid straight on a card (its rows, panels and buttons) do not run into
// each other: each keeps a gap to the next.
void expectBoxesApart(GameObject& popup, const std::string& name) {
    engine::Transform* card = popup.transform().find("Frame/Card");
    ASSERT_NE(card, nullptr) << name;
    std::vector<std::pair<std::string, Rect>> boxes;
    for (engine::Transform* child : card->children()) {
        GameObject& o = child->gameObject();
        if (!o.activeInHierarchy() || !o.getComponent<engine::ui::Image>() || o.name() == "Title") continue;
        boxes.emplace_back(o.name(), o.getComponent<engine::ui::RectTransform>()->screenRect());
    }
    constexpr float kSlack = 0.5f;  // rounding
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Rect both = boxes[i].second.intersect(boxes[j].second);
            EXPECT_TRUE(both.size().x <= kSlack || both.size().y <= kSlack)
                << name << ": " << boxes[i].first << " runs into " << boxes[j].first;
        }
}

class PopupFitTest : public hud_test::HudFixture, public testing::WithParamInterface<Window> {
protected:
    ~PopupFitTest() override { engine::ui::Canvas::setScreenSize({540, 960}); }

    void expectInside(GameObject* popup, const std::string& name) {
        ASSERT_NE(popup, nullptr) << name;
        show(*popup, GetParam());
        frames(30);
        expectFits(*popup, name, GetParam(), kCard);
        expectBoxesApart(*popup, name);
    }
};

TEST_P(PopupFitTest, PauseFits) { expectInside(hud.gamePlayUI->pausePopup, "pause"); }
TEST_P(PopupFitTest, ReviveFits) { expectInside(hud.saveMePopUp->saveMePopUp, "revive"); }
TEST_P(PopupFitTest, GameOverFits) { expectInside(hud.saveMePopUp->gameOverPopUp, "game over"); }

// The road ahead as the chase camera shows it: the road's width from 20 units ahead of
// the runner (0.4 s at running speed) to where the fog hides it, up to the top of the
// tallest obstacle, a roll gate. Window pixels, clipped to the window.
Rect roadAhead(const engine::Camera& lens, const engine::Vec3& runnerAt, engine::Vec2 size) {
    constexpr float kHalfRoad = 6.0f, kGateTop = 7.4f;
    Rect area{engine::Vec2(1e9f), engine::Vec2(-1e9f)};
    for (float ahead : {20.0f, 60.0f, 120.0f, 230.0f})
        for (float side : {-kHalfRoad, kHalfRoad})
            for (float height : {0.0f, kGateTop}) {
                const engine::Vec3 p = lens.worldToScreenPoint(runnerAt + engine::Vec3(side, height, ahead), size);
                const engine::Vec2 window{p.x, size.y - p.y};
                area.min = glm::min(area.min, window);
                area.max = glm::max(area.max, window);
            }
    return area.intersect({engine::Vec2(0.0f), size});
}

// The panel shows over the run for a moment after each pickup: it keeps clear of the
// road ahead, of the runner and of the top bars.
TEST_P(PopupFitTest, DailyWordPanelLeavesTheRoadAheadTheRunnerAndTheTopBarsInView) {
    const Window w = GetParam();
    const engine::Vec2 size{static_cast<float>(w.width), static_cast<float>(w.height)};
    engine::ui::Canvas::setScreenSize(size);
    startRun();
    ui().DailyChallengePanelShow();
    frames(30);
    const Rect panel = engine::ui::findVisible("DailyChallengePanel").window;
    EXPECT_TRUE(inside(panel, {engine::Vec2(0.0f), size}));
    const Rect road = roadAhead(*camera->getComponent<engine::Camera>(), runner->transform().position(), size);
    ASSERT_FALSE(road.empty());
    EXPECT_TRUE(panel.intersect(road).empty()) << "over the road ahead";
    const Rect runnerArea{size * engine::Vec2(0.4f, 0.4f), size * engine::Vec2(0.6f, 0.7f)};
    EXPECT_TRUE(panel.intersect(runnerArea).empty()) << "over the runner";
    for (const char* bar : {"Score", "Coins", "OnPauseButtonClicked"}) {
        const engine::ui::VisibleObject other = engine::ui::findVisible(bar);
        ASSERT_NE(other.object, nullptr) << bar;
        EXPECT_TRUE(panel.intersect(other.window).empty()) << "over " << bar;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PopupFitTest, kWindows, windowName);

class MenuPopupFitTest : public menu_test::MenuFixture, public testing::WithParamInterface<Window> {
protected:
    ~MenuPopupFitTest() override { engine::ui::Canvas::setScreenSize({540, 960}); }

    void expectInside(GameObject* popup, const std::string& name, const std::vector<std::string>& parts = kCard) {
        ASSERT_NE(popup, nullptr) << name;
        show(*popup, GetParam());
        frames(30);
        expectFits(*popup, name, GetParam(), parts);
        if (parts == kCard) expectBoxesApart(*popup, name);
    }
    // A child of a module's object, shown or not.
    static GameObject* childOf(const GameObject* parent, const char* path) {
        engine::Transform* found = parent ? parent->transform().find(path) : nullptr;
        return found ? &found->gameObject() : nullptr;
    }
};

TEST_P(MenuPopupFitTest, QuitFits) { expectInside(menu().quitPopup, "quit"); }
TEST_P(MenuPopupFitTest, ConsentQuestionFits) { expectInside(menu().GDRPSettingPopup, "consent question"); }
TEST_P(MenuPopupFitTest, ConsentFits) { expectInside(menu().GDPRPopup, "consent"); }
TEST_P(MenuPopupFitTest, StoreFits) { expectInside(menu().StorePopup, "store"); }
TEST_P(MenuPopupFitTest, SettingsFits) { expectInside(menu().SettingsPopup, "settings"); }
TEST_P(MenuPopupFitTest, RunnerSelectionFits) { expectInside(menu().SelectionPopup, "runners", {"Top", "Bottom"}); }
TEST_P(MenuPopupFitTest, MissionsFit) { expectInside(menu().missionPannel, "missions"); }
TEST_P(MenuPopupFitTest, ObjectivesFit) { expectInside(menu().ObjectivePanel, "objectives"); }
// The ladder opens over the missions: nothing of the missions may show past its card, and
// the missions' own controls are all back once it is closed.
TEST_P(MenuPopupFitTest, ObjectivesCoverTheMissionsUnderThem) {
    GameObject* missions = menu().missionPannel;
    GameObject* ladder = menu().ObjectivePanel;
    ASSERT_TRUE(missions && ladder);
    show(*missions, GetParam());
    show(*ladder, GetParam());
    frames(30);
    const Rect cover = childOf(ladder, "Frame")->getComponent<engine::ui::RectTransform>()->screenRect();
    std::vector<std::string> shown;
    engine::ui::forEachUiObject([&](GameObject& o, const engine::ui::Placement& placed, const auto&) {
        if (under(o, *missions) && o.getComponent<engine::ui::Selectable>() && !inside(placed.screenRect(), cover))
            shown.push_back(o.name());
    });
    EXPECT_TRUE(shown.empty()) << shown.front() << " shows past the ladder's card";
    childOf(ladder, "Frame/Card/Rows")->getComponent<_ObjectiveManager>()->OnMissionButtonClicked();
    frames(2);
    EXPECT_TRUE(childOf(missions, "Frame/Card/OnMissionCrossButtonClicked")->activeInHierarchy());
}

TEST_P(MenuPopupFitTest, DailyWordFits) {
    expectInside(childOf(menu().dailyChallengeManager, "DailyChallenges"), "daily word");
}
TEST_P(MenuPopupFitTest, ChestFits) {
    const bool portrait = GetParam().height > GetParam().width;
    const auto* module = Orvel::AdModule::AdModuleManager::registered();
    expectInside(childOf(module ? &module->gameObject() : nullptr, portrait ? "chestPanel_V" : "chestPanel_H"), "chest");
}
TEST_P(MenuPopupFitTest, PrivacyPanelFits) {
    const ExtraInfoModule* module = ExtraInfoModule::Instance();
    expectInside(childOf(module ? &module->gameObject() : nullptr, "ExtraInfoPanel"), "privacy");
}
TEST_P(MenuPopupFitTest, PrivacyReaderFits) {
    ExtraInfoModule* module = ExtraInfoModule::Instance();
    ASSERT_NE(module, nullptr);
    engine::ui::setLanguage(GetParam().language);
    module->OpenShowInfoPanel("btnPersonalInfo");
    expectInside(module->showInfoPanelObject(), "privacy reader", {"Card", "Card/Title", "Card/Well"});
}
TEST_P(MenuPopupFitTest, AdvertPromptsFit) {
    AdEmpty* ads = AdEmpty::Instance;
    ASSERT_NE(ads, nullptr);
    ads->ShowRewardPanel("prompt.double_coins");  // the longest prompt
    expectInside(ads->RewardDialog(), "reward prompt");
    ads->RewardDialog()->setActive(false);
    expectInside(ads->LoopDialog(), "loop dialog");
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuPopupFitTest, kWindows, windowName);

}  // namespace
}  // namespace popup_fit
