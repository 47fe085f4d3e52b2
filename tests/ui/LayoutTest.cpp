/*
 * Checks where rects and glyphs land for given anchors, scales, layout groups and screen sizes.
 * Each test changes settings and then reads the result back through placement, in canvas units, or
 * screenRect, in pixels. No frame is stepped in between, so those getters must reflect the current
 * settings at once. Y grows upwards, so a top margin is subtracted from the height.
 */
#include <cmath>

#include "engine/ui/DrawList.h"
#include "engine/ui/Font.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

// Compares with a tolerance of a thousandth because the expected corners are products of float
// scales that need not round the same way.
void expectRect(const Rect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

// A match of 0 takes the scale from the width ratio, 1 from the height ratio, and values between
// blend the two.
struct ScaleCase {
    const char* name;
    Vec2 screen;
    float match;
    float scale;
};

class CanvasScale : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, FitsTheReferenceResolutionToTheScreen) {
    const ScaleCase c = GetParam();
    Canvas::setScreenSize(c.screen);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    // The canvas rect always covers the screen exactly.
    expectRect(canvas->rootPlacement().screenRect(), Vec2(0.0f), c.screen);
}

// The reference is 1080 x 1920. A 540 x 960 screen halves both sides, so match makes no difference
// there. At 960 x 540 the ratios are 0.8889 and 0.28125; their product is 0.25 and its square root
// 0.5, whereas a plain average would give about 0.585.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         ::testing::Values(ScaleCase{"PortraitByWidth", {540, 960}, 0.0f, 0.5f},
                                           ScaleCase{"PortraitByHeight", {540, 960}, 1.0f, 0.5f},
                                           ScaleCase{"LandscapeByWidth", {960, 540}, 0.0f, 960.0f / 1080.0f},
                                           ScaleCase{"LandscapeByHeight", {960, 540}, 1.0f, 540.0f / 1920.0f},
                                           // the two ratios' geometric mean
                                           ScaleCase{"LandscapeHalfway", {960, 540}, 0.5f, 0.5f},
                                           ScaleCase{"ReferenceSize", {1080, 1920}, 0.5f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, AnchorsHoldCornersAndStretchUnderPortraitAndLandscape) {
    // Anchor and pivot are both the top-right corner, so the rect ends 20 units in from the
    // screen's corner and begins 220 and 120 units in.
    GameObject& corner = rect("Pause", nullptr, {1, 1}, {200, 100}, {-20, -20});
    GameObject& bar = world.createObject("Bar", canvasObject);
    auto& barRect = bar.addComponent<RectTransform>();
    barRect.anchorMin = {0, 0};
    barRect.anchorMax = {1, 0};
    barRect.pivot = {0.5f, 0};
    // With the anchors a full width apart, sizeDelta.x is added to the parent's width, so a
    // negative value leaves margins. The anchors share one height, so sizeDelta.y is the height
    // itself.
    barRect.sizeDelta = {-40, 120};  // 20 margin each side, 120 tall
    barRect.anchoredPosition = {0, 10};

    for (const Vec2 screen : {Vec2(540, 960), Vec2(960, 540)}) {
        Canvas::setScreenSize(screen);
        const float s = canvas->scaleFactor();
        const Rect c = corner.getComponent<RectTransform>()->screenRect();
        expectRect(c, screen - Vec2(220, 120) * s, screen - Vec2(20) * s);
        EXPECT_NEAR(c.size().x / c.size().y, 2.0f, 1e-4f) << "fixed-size rects keep their shape";
        // The right edge is measured from the screen's width and the others from its origin, so
        // the bar widens with the screen while its margins and height only follow the scale.
        expectRect(barRect.screenRect(), Vec2(20, 10) * s, Vec2(screen.x - 20 * s, 130 * s));
    }
}

TEST_F(UiTest, LocalScaleShrinksAroundThePivotWithChildren) {
    GameObject& popup = rect("Popup", nullptr, {0.5f, 0.5f}, {800, 600});
    GameObject& child = world.createObject("Fill", &popup);
    child.addComponent<RectTransform>().stretch(Vec2(100), Vec2(100));
    const Rect full = popup.getComponent<RectTransform>()->screenRect();

    popup.transform().setLocalScale(Vec3(0.5f));
    const Rect half = popup.getComponent<RectTransform>()->screenRect();
    // Half of the full size, centred, reaches a quarter of the full size to each side of the
    // centre.
    expectRect(half, full.center() - full.size() * 0.25f, full.center() + full.size() * 0.25f);
    // The child's inset of 100 units shrinks twice, by the canvas scale and by the popup's own:
    // 100 * 0.5 * 0.5 = 25 pixels.
    expectRect(child.getComponent<RectTransform>()->screenRect(), half.min + Vec2(25), half.max - Vec2(25));

    popup.transform().setLocalScale(Vec3(0.0f));
    EXPECT_TRUE(child.getComponent<RectTransform>()->screenRect().empty());

    // A pivot at the bottom-left corner keeps that corner in place.
    auto& rt = *popup.getComponent<RectTransform>();
    // Moving the pivot shifts the rect, since the anchored position places the pivot. That is why
    // the unscaled rect is measured again below instead of reusing the first one.
    rt.pivot = {0, 0};
    popup.transform().setLocalScale(Vec3(1.0f));
    const Rect unscaled = rt.screenRect();
    popup.transform().setLocalScale(Vec3(0.5f));
    expectRect(rt.screenRect(), unscaled.min, unscaled.min + unscaled.size() * 0.5f);
}

TEST_F(UiTest, HorizontalLayoutPlacesActiveChildrenLeftToRight) {
    GameObject& row = rect("Row", nullptr, {0, 0}, {1000, 200});
    // With the pivot at the bottom-left corner the row's own rect starts at 0, so the expected
    // positions are plain sums of padding, spacing and sizes.
    row.getComponent<RectTransform>()->pivot = {0, 0};
    auto& group = row.addComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.padding = {.left = 20, .right = 30, .top = 5, .bottom = 15};
    GameObject* kids[4];
    // The heights are 50, 60, 70 and 80, so each child needs a different y to line up at the top.
    for (int i = 0; i < 4; ++i) kids[i] = &rect("Item", &row, {0.5f, 0.5f}, {100, 50 + 10.0f * i});
    kids[2]->setActive(false);
    const auto minOf = [](GameObject* o) { return o->getComponent<RectTransform>()->placement().rect.min; };

    // Upper left: from the left padding, tops at the top padding (row is 0..1000 x 0..200).
    EXPECT_EQ(minOf(kids[0]), Vec2(20, 195 - 50));
    EXPECT_EQ(minOf(kids[1]), Vec2(130, 195 - 60));
    // 20 + 2 * (100 + 10) = 240: the inactive third child takes neither width nor spacing.
    EXPECT_EQ(minOf(kids[3]), Vec2(240, 195 - 80));

    group.childAlignment = Alignment::MiddleCenter;
    const float rowWidth = 3 * 100 + 2 * 10;
    // The padding leaves 1000 - 20 - 30 = 950 units. The three children and two gaps take 320, so
    // the row starts at 20 + 315 = 335.
    EXPECT_EQ(minOf(kids[0]).x, 20 + (950 - rowWidth) / 2);
    // Vertically 180 units remain above the bottom padding of 15, which puts the child 60 units
    // tall at 15 + 60 = 75.
    EXPECT_EQ(minOf(kids[1]).y, 15 + (180 - 60) / 2.0f);

    group.controlChildWidth = group.controlChildHeight = true;
    // The gaps come off before the width is divided: (950 - 20) / 3 = 310 for each active child,
    // and the full 180 in height.
    const float share = (950 - 2 * 10) / 3.0f;
    EXPECT_NEAR(kids[3]->getComponent<RectTransform>()->placement().rect.min.x, 20 + 2 * (share + 10), 1e-3f);
    EXPECT_EQ(kids[1]->getComponent<RectTransform>()->placement().rect.size(), Vec2(share, 180));
}

// Glyph quads are the glyph bitmaps drawn texel for pixel, so text is never stretched
// whatever the screen's shape, and its size follows the canvas scale.
TEST_F(UiTest, GlyphQuadsKeepTheirShapeOnEveryScreen) {
    ASSERT_TRUE(Font::shared().available());
    GameObject& label = rect("Title", nullptr, {0.5f, 0.5f}, {900, 200});
    auto& text = label.addComponent<Text>("游戏结束 Go", 80);
    // Scaling by width alone gives the two screens different font sizes, 40 pixels and then 71,
    // from 80 * 960 / 1080 = 71.1.
    canvas->matchWidthOrHeight = 0.0f;
    for (const Vec2 screen : {Vec2(540, 960), Vec2(960, 540)}) {
        Canvas::setScreenSize(screen);
        const Placement p = label.getComponent<RectTransform>()->placement();
        const TextLayout& layout = text.layout(p);
        EXPECT_EQ(layout.pixelSize, std::lround(80 * canvas->scaleFactor()));
        DrawList list;
        text.populate(list, p);
        const auto& v = list.vertices();
        ASSERT_EQ(v.size(), 4u * 6) << "one quad per visible glyph";
        size_t quad = 0;
        for (const PlacedGlyph& g : layout.glyphs) {
            const GlyphInfo& info = Font::shared().glyph(layout.pixelSize, g.code);
            // The space has a placed glyph but no bitmap and no quad. Without this skip, quad
            // would run ahead of the vertices and later glyphs would be compared with the wrong
            // ones.
            if (info.size.x == 0) continue;
            const Vec2 size = glm::abs(v[quad * 4 + 2].position - v[quad * 4].position);
            EXPECT_EQ(size, Vec2(info.size)) << "glyph " << static_cast<int>(g.code);
            // A whole-pixel corner together with the bitmap's whole-pixel size puts the opposite
            // corner on whole pixels too.
            EXPECT_EQ(v[quad * 4].position, glm::round(v[quad * 4].position)) << "on whole pixels";
            ++quad;
        }
    }
}

}  // namespace
}  // namespace uitest
