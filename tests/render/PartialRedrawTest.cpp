// A kept frame drawn again only where it changed: what is drawn again, and that the
// picture is pixel for pixel the one a whole redraw gives.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Damage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "tests/render/RenderFixture.h"

namespace render_test {
namespace {

using engine::PixelRect;

PixelRect rect(int x0, int y0, int x1, int y1) { return {{x0, y0}, {x1, y1}}; }

TEST(Damage, PartsAreClippedMergedAndWholeWhenMostOfTheFrame) {
    const glm::ivec2 size{100, 100};
    const PixelRect whole = rect(0, 0, 100, 100);
    struct Case {
        const char* name;
        std::vector<PixelRect> added;
        std::vector<PixelRect> parts;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"off the frame", {rect(-20, -20, -5, -5), rect(100, 0, 120, 10)}, {}},
        {"clipped", {rect(-5, 90, 10, 110)}, {rect(0, 90, 10, 100)}},
        {"apart", {rect(0, 0, 10, 10), rect(50, 50, 60, 60)}, {rect(0, 0, 10, 10), rect(50, 50, 60, 60)}},
        {"overlapping", {rect(0, 0, 10, 10), rect(5, 5, 20, 20)}, {rect(0, 0, 20, 20)}},
        {"most of it", {rect(0, 0, 100, 70)}, {whole}},
        {"too many: nearest merged",
         {rect(0, 0, 2, 2), rect(3, 0, 5, 2), rect(40, 40, 42, 42), rect(80, 0, 82, 2), rect(0, 80, 2, 82)},
         {rect(0, 0, 5, 2), rect(40, 40, 42, 42), rect(80, 0, 82, 2), rect(0, 80, 2, 82)}},
    };
    for (const Case& c : cases) {
        engine::Damage damage;
        for (const PixelRect& r : c.added) damage.add(r);
        EXPECT_EQ(damage.parts(size), c.parts) << c.name;
    }
    engine::Damage all;
    all.add(rect(1, 1, 2, 2));
    all.addAll();
    EXPECT_EQ(all.parts(size), std::vector<PixelRect>{whole});
}

bool inside(const PixelRect& r, glm::ivec2 p) { return p.x >= r.min.x && p.x < r.max.x && p.y >= r.min.y && p.y < r.max.y; }

bool anyCovers(const std::vector<PixelRect>& parts, glm::ivec2 p) {
    for (const PixelRect& r : parts)
        if (inside(r, p)) return true;
    return false;
}

// The 3D view and a canvas over it, drawn as a window draws them.
class PartialRedraw : public RenderFixture {
public:  // the cases below reach in
    void SetUp() override {
        RenderFixture::SetUp();
        if (HasFatalFailure()) return;
        std::string error;
        ui = engine::ui::UiRenderer::create(&error);
        ASSERT_TRUE(ui) << error;
        renderer->overlay = [this](int w, int h) { ui->draw(w, h, renderer->drawingPart()); };
        renderer->overlayChanges = [this](int w, int h, engine::Damage& d) { ui->prepare(w, h, d); };
        renderer->drawChangesOnly(true);
        addCamera({0, 0, -6});
        left = &addBox({-2, 0, 0}, kRed, Vec3(0.8f));
        right = &addBox({2, 0, 0}, kBlue, Vec3(0.8f));
        GameObject& canvasObject = world.createObject("canvas");
        auto& canvas = canvasObject.addComponent<engine::ui::Canvas>();
        canvas.referenceResolution = {kWidth, kHeight};
        label = &placed(canvasObject, {0.5f, 0.9f}, {60, 16}).addComponent<engine::ui::Text>("12", 14);
        badge = &placed(canvasObject, {0.1f, 0.1f}, {12, 12}).addComponent<engine::ui::Image>();
    }

    GameObject& placed(GameObject& parent, Vec2 anchor, Vec2 size) {
        GameObject& o = world.createObject("ui", &parent);
        o.addComponent<engine::ui::RectTransform>().anchorAt(anchor, size);
        return o;
    }

    // The frame as drawn from the last one, and the same state drawn whole; they must match.
    void expectSameAsWhole(const std::string& what) {
        const Image kept = frame();
        parts = renderer->drawnParts();
        renderer->drawChangesOnly(true);  // forgets the kept frame: the next is drawn whole
        const Image whole = frame();
        ASSERT_EQ(renderer->drawnParts(), std::vector<PixelRect>{rect(0, 0, kWidth, kHeight)});
        EXPECT_TRUE(kept.rgba == whole.rgba) << what << ": drawn in parts differs from drawn whole";
    }

    // Screen pixel (origin bottom-left) of a world point.
    glm::ivec2 onScreen(const Vec3& p) const {
        const Vec3 s = engine::Camera::active()->worldToScreenPoint(p, Vec2(kWidth, kHeight));
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }

    using RenderFixture::renderer;

    std::unique_ptr<engine::ui::UiRenderer> ui;
    MeshRenderer* left = nullptr;
    MeshRenderer* right = nullptr;
    engine::ui::Text* label = nullptr;
    engine::ui::Image* badge = nullptr;
    std::vector<PixelRect> parts;
};

TEST_F(PartialRedraw, NothingChangedDrawsNothing) {
    frame();
    EXPECT_EQ(renderer->drawnParts().size(), 1u) << "the first frame is drawn whole";
    expectSameAsWhole("still");
    EXPECT_TRUE(parts.empty());
    frame();
    EXPECT_TRUE(renderer->drawnParts().empty());
    EXPECT_EQ(renderer->stats().drawCalls, 0);
}

TEST_F(PartialRedraw, AChangeRedrawsItsPlaceOnlyAndMatchesAWholeRedraw) {
    struct Case {
        const char* name;
        std::function<void(PartialRedraw&)> change;
        std::function<glm::ivec2(PartialRedraw&)> changedAt;  // a pixel that must be drawn again
    };
    // Each change undoes the last one of its kind, so the cases can run again.
    const auto leftBox = [](PartialRedraw& t) { return t.onScreen(t.left->transform().position()); };
    const auto labelAt = [](PartialRedraw& t) {
        return glm::ivec2(t.label->gameObject().getComponent<engine::ui::RectTransform>()->screenRect().center());
    };
    const auto toggle = [](Vec4& color, const Vec4& a, const Vec4& b) { color = color == a ? b : a; };
    const Case cases[] = {
        {"box moved", [](PartialRedraw& t) { t.left->transform().translate({0, 0.3f, 0}); }, leftBox},
        {"box recoloured", [&](PartialRedraw& t) { toggle(t.left->material.color, kBlue, kRed); }, leftBox},
        {"box made see-through",
         [&](PartialRedraw& t) { t.left->material.color.a = t.left->material.color.a < 1.0f ? 1.0f : 0.5f; }, leftBox},
        {"box hidden", [](PartialRedraw& t) { t.left->gameObject().setActive(false); }, leftBox},
        {"box shown", [](PartialRedraw& t) { t.left->gameObject().setActive(true); }, leftBox},
        // Of letters already drawn: new ones change a picture page, and so all of the frame.
        {"text longer", [](PartialRedraw& t) { t.label->text = t.label->text == "12" ? "2112" : "12"; }, labelAt},
        {"text recoloured", [&](PartialRedraw& t) { toggle(t.label->color, Vec4(1, 0, 0, 1), Vec4(1)); }, labelAt},
        {"image moved",
         [](PartialRedraw& t) {
             t.badge->gameObject().getComponent<engine::ui::RectTransform>()->anchoredPosition += Vec2(3, 2);
         },
         [](PartialRedraw& t) {
             return glm::ivec2(t.badge->gameObject().getComponent<engine::ui::RectTransform>()->screenRect().center());
         }},
    };
    // Each case in turn, changes piling up; a smaller 3D view is stretched with a filter.
    for (const float scale : {1.0f, 0.6f})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at 3D scale " + std::to_string(scale));
        renderer->setSceneScale(scale);
        frame();
        frame();  // still: the next frame differs only by the change
        c.change(*this);
        expectSameAsWhole(c.name);
        ASSERT_FALSE(parts.empty());
        EXPECT_TRUE(anyCovers(parts, c.changedAt(*this)));
        EXPECT_FALSE(anyCovers(parts, onScreen({2, 0, 0}))) << "the other box is untouched";
        std::int64_t area = 0;
        for (const PixelRect& p : parts) area += p.area();
        EXPECT_LT(area, kWidth * kHeight / 4);
    }
}

TEST_F(PartialRedraw, ViewWideChangesRedrawEverything) {
    struct Case {
        const char* name;
        std::function<void(PartialRedraw&)> change;
    };
    const Case cases[] = {
        {"camera moved", [](PartialRedraw&) { engine::Camera::active()->transform().setPosition({0, 0.1f, -6}); }},
        {"light", [](PartialRedraw&) { RenderSettings::current().lightColor = Vec3(1, 0, 0); }},
        {"background", [](PartialRedraw&) { RenderSettings::current().clearColor = Vec4(0, 0, 0, 1); }},
        {"3D view scaled down", [](PartialRedraw& t) { t.renderer->setSceneScale(0.5f); }},
        {"3D view back to full", [](PartialRedraw& t) { t.renderer->setSceneScale(1.0f); }},
        {"captured at twice the size",
         [](PartialRedraw& t) {
             std::string error;
             EXPECT_FALSE(t.renderer->capture(2, error).rgba.empty()) << error;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame();
        c.change(*this);
        expectSameAsWhole(c.name);
        EXPECT_EQ(parts, std::vector<PixelRect>{rect(0, 0, kWidth, kHeight)});
    }
}

TEST_F(PartialRedraw, AViewThatStopsIsComparedFromItsFirstStillFrame) {
    // While the view moves frame after frame nothing is recorded, so the frame it stops on,
    // where a box also goes, is drawn whole; from then on only changes are.
    for (float y : {0.1f, 0.2f, 0.3f}) {
        engine::Camera::active()->transform().setPosition({0, y, -6});
        frame();
    }
    left->gameObject().setActive(false);
    expectSameAsWhole("stopped while a box went");
    EXPECT_EQ(parts, std::vector<PixelRect>{rect(0, 0, kWidth, kHeight)});
    frame();
    left->gameObject().setActive(true);
    expectSameAsWhole("a box came back");
    ASSERT_FALSE(parts.empty());
    EXPECT_TRUE(anyCovers(parts, onScreen(left->transform().position())));
    EXPECT_FALSE(anyCovers(parts, onScreen({2, 0, 0}))) << "the other box is untouched";
}

TEST_F(PartialRedraw, TheUiRedrawsWholeAtANewSize) {
    frame();
    engine::Damage damage;
    ui->prepare(kWidth / 2, kHeight, damage);
    EXPECT_TRUE(damage.all());
    ui->draw(kWidth / 2, kHeight);  // its letters at the new size go to the texture
    ui->prepare(kWidth / 2, kHeight, damage);
    ui->draw(kWidth / 2, kHeight);
    engine::Damage again;
    ui->prepare(kWidth / 2, kHeight, again);
    EXPECT_TRUE(again.none());
}

}  // namespace
}  // namespace render_test
