/*
 * Checks the triangles that images add to a draw list, and the pictures they are drawn from. Most
 * tests place an object on the fixture's canvas, let its image fill a DrawList through populate,
 * or the whole hierarchy through buildDrawList, and then measure the vertices with area and
 * bounds. Expected pixel sizes are half the sizes passed to rect, because the canvas scale is 0.5
 * in these tests. The last test needs no canvas and reads alpha bytes straight from the painted
 * pictures.
 */
#include <cmath>

#include "engine/ui/DrawList.h"
#include "engine/ui/SpriteShapes.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

// Adds half the absolute cross product of two edges for each index triple, so winding does not
// matter, but overlapping triangles count twice. A 200 x 200 quad gives two triangles of 20000
// each. Comparing k + 2 with the size lets an empty list return 0 without unsigned wrap-around.
float area(const DrawList& list) {
    float sum = 0.0f;
    const auto& v = list.vertices();
    const auto& i = list.indices();
    for (size_t k = 0; k + 2 < i.size(); k += 3) {
        const Vec2 a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
        sum += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return sum;
}

// The start value is inside out so that the first vertex replaces both corners. An empty list
// returns that inverted rect unchanged, so the result means something only once a vertex exists.
Rect bounds(const DrawList& list) {
    Rect r{Vec2(1e9f), Vec2(-1e9f)};
    for (const UiVertex& v : list.vertices()) r = {glm::min(r.min, v.position), glm::max(r.max, v.position)};
    return r;
}

struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    // Y grows upwards, so {0.5, 0.5} to {1, 1} is the upper right quarter.
    Rect covered;  // in units of the rect, 0..1
};

class ImageFill : public UiTest, public ::testing::WithParamInterface<FillCase> {};

// A square image: radial fills at multiples of 1/8 cover exactly that share of it.
TEST_P(ImageFill, CoversItsShareFromTheRightEdge) {
    const FillCase c = GetParam();
    GameObject& o = rect("Bar", nullptr, {0.5f, 0.5f}, {400, 400});
    auto& image = o.addComponent<Image>(sprites::circle());
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    const Placement p = o.getComponent<RectTransform>()->placement();
    const Rect screen = p.screenRect();
    DrawList list;
    image.populate(list, p);
    const float share = c.method == FillMethod::None ? 1.0f : c.amount;  // no method: drawn whole
    // Area and bounds are both needed: an eighth and a quarter have the same bounds, but areas of
    // 5000 and 10000.
    EXPECT_NEAR(area(list), share * 200 * 200, 0.5f);
    // With nothing drawn there are no bounds to compare, which is why the empty case can leave its
    // covered rect as {}.
    if (c.amount == 0.0f) return;
    const Rect b = bounds(list);
    EXPECT_NEAR(b.min.x, screen.min.x + c.covered.min.x * 200, 1e-3f);
    EXPECT_NEAR(b.min.y, screen.min.y + c.covered.min.y * 200, 1e-3f);
    EXPECT_NEAR(b.max.x, screen.min.x + c.covered.max.x * 200, 1e-3f);
    EXPECT_NEAR(b.max.y, screen.min.y + c.covered.max.y * 200, 1e-3f);
}

// The radial cases sweep clockwise from the top. Five eighths is 225 degrees and ends on the
// bottom-left corner, so its bounds are already the full rect while its area is only 25000 of
// 40000. The last case passes 0.3 to show that the amount is ignored without a method.
INSTANTIATE_TEST_SUITE_P(
    Amounts, ImageFill,
    ::testing::Values(FillCase{"HorizontalEmpty", FillMethod::Horizontal, 0.0f, {}},
                      FillCase{"HorizontalThreeTenths", FillMethod::Horizontal, 0.3f, {{0, 0}, {0.3f, 1}}},
                      FillCase{"HorizontalFull", FillMethod::Horizontal, 1.0f, {{0, 0}, {1, 1}}},
                      FillCase{"RadialEighth", FillMethod::Radial360, 0.125f, {{0.5f, 0.5f}, {1, 1}}},
                      FillCase{"RadialQuarter", FillMethod::Radial360, 0.25f, {{0.5f, 0.5f}, {1, 1}}},
                      FillCase{"RadialHalf", FillMethod::Radial360, 0.5f, {{0.5f, 0}, {1, 1}}},
                      FillCase{"RadialFiveEighths", FillMethod::Radial360, 0.625f, {{0, 0}, {1, 1}}},
                      FillCase{"RadialFull", FillMethod::Radial360, 1.0f, {{0, 0}, {1, 1}}},
                      FillCase{"NoMethodDrawsWhole", FillMethod::None, 0.3f, {{0, 0}, {1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, RoundedCornersKeepTheirSizeWhenTheRectStretches) {
    GameObject& o = rect("Panel", nullptr, {0.5f, 0.5f}, {800, 100});
    auto& image = o.addComponent<Image>(sprites::roundedRect(30));
    DrawList list;
    image.populate(list, o.getComponent<RectTransform>()->placement());
    // Nine slices with four vertices each: corners, edges and centre.
    ASSERT_EQ(list.vertices().size(), 9u * 4);
    const Rect screen = o.getComponent<RectTransform>()->screenRect();
    // Vertices 0 and 2 of a quad are opposite corners, so their difference is the size of the
    // first corner slice.
    const Vec2 corner = list.vertices()[2].position - list.vertices()[0].position;
    EXPECT_EQ(glm::abs(corner), Vec2(15.0f)) << "a 30-pixel radius at scale 0.5, not stretched to 8:1";
    EXPECT_EQ(bounds(list), screen);

    // A radius larger than half the short side is clamped, so corners never overlap.
    image.sprite = sprites::roundedRect(500);
    // Emptied so that area and vertices 0 and 2 describe only the second sprite.
    list.clear();
    image.populate(list, o.getComponent<RectTransform>()->placement());
    EXPECT_NEAR(area(list), screen.size().x * screen.size().y, 0.5f);
    // The short side is 100 * 0.5 = 50 pixels, so the corner stops at 25 instead of the 250 that a
    // radius of 500 would ask for.
    EXPECT_EQ(glm::abs(list.vertices()[2].position - list.vertices()[0].position), Vec2(25.0f));
}

TEST_F(UiTest, PreserveAspectCentresTheSpriteAtItsShape) {
    GameObject& o = rect("Icon", nullptr, {0.5f, 0.5f}, {400, 200});
    auto& image = o.addComponent<Image>(sprites::coin());
    image.preserveAspect = true;
    // Works in the unscaled units of the placement's rect, hence 200 rather than 100: the square
    // sprite takes the shorter side of 400 x 200.
    const Rect shown = image.drawnRect(o.getComponent<RectTransform>()->placement().rect);
    EXPECT_EQ(shown.size(), Vec2(200, 200));
    EXPECT_EQ(shown.center(), o.getComponent<RectTransform>()->placement().rect.center());
}

// A slider's knob on a track stretched wider than tall stays round on the screen.
TEST_F(UiTest, PreserveAspectHoldsOnTheScreenUnderAScaleThatDiffersPerAxis) {
    GameObject& stretched = rect("Stretched", nullptr, {0.5f, 0.5f}, {300, 40});
    stretched.transform().setLocalScale({1.6f, 0.8f, 1.0f});
    GameObject& knob = rect("Knob", &stretched, {0.5f, 0.5f}, {60, 60});
    auto& image = knob.addComponent<Image>(sprites::circle());
    image.preserveAspect = true;
    DrawList list;
    image.populate(list, knob.getComponent<RectTransform>()->placement());
    const Vec2 drawn = bounds(list).size();
    EXPECT_NEAR(drawn.x, drawn.y, 0.01f);
    // The knob's box covers 60 * 1.6 * 0.5 = 48 by 60 * 0.8 * 0.5 = 24 pixels, so the circle is 24
    // across. Its local rect is square, so fitting the aspect there alone would leave it 48 x 24;
    // populate has to take the scale of each axis into account.
    EXPECT_NEAR(drawn.y, 60 * 0.8f * 0.5f, 0.01f) << "as large as fits: the short axis decides";
}

TEST_F(UiTest, DrawListFollowsHierarchyAndBatchesByTexture) {
    GameObject& back = rect("Back", nullptr, {0.5f, 0.5f}, {600, 600});
    back.addComponent<Image>(sprites::roundedRect(20), engine::Vec4(1, 0, 0, 1));
    GameObject& front = rect("Front", &back, {0.5f, 0.5f}, {100, 100});
    front.addComponent<Image>(sprites::star());
    GameObject& hidden = rect("Hidden", nullptr, {0.5f, 0.5f}, {100, 100});
    hidden.addComponent<Image>();
    hidden.setActive(false);

    DrawList list;
    buildDrawList(list);
    ASSERT_EQ(list.batches().size(), 1u) << "all sprites share one atlas page";
    EXPECT_EQ(list.vertices().size(), 9u * 4 + 4) << "inactive objects draw nothing";
    // The first vertex has the back panel's red, so the parent was written first.
    EXPECT_EQ(list.vertices().front().color, engine::Vec4(1, 0, 0, 1));
    // The last four vertices are the star's quad, and its first vertex lies at the minimum corner.
    EXPECT_EQ(list.vertices()[list.vertices().size() - 4].position, front.getComponent<RectTransform>()->screenRect().min)
        << "children draw after (over) their parent";
}

// Every built-in picture has ink, and the icons leave their corners clear.
TEST(Sprites, PicturesHaveInkAndClearCorners) {
    using Paint = engine::ui::Picture (*)();
    const Paint icons[] = {shapes::circle, shapes::coin,    shapes::magnet, shapes::shield,
                           shapes::star,   shapes::pause,   shapes::play,   shapes::home,
                           shapes::restart, shapes::lock,   shapes::videoCamera};
    for (Paint paint : icons) {
        const engine::ui::Picture p = paint();
        ASSERT_EQ(p.width, shapes::kIconSize);
        int opaque = 0;
        // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4. The
        // threshold of 200 leaves faint edge pixels out of the count.
        for (size_t i = 3; i < p.rgba.size(); i += 4) opaque += p.rgba[i] > 200;
        EXPECT_GT(opaque, p.width * p.height / 10);
        EXPECT_EQ(p.rgba[3], 0) << "top-left corner";
        EXPECT_EQ(p.rgba[p.rgba.size() - 1], 0) << "bottom-right corner";
    }
    const engine::ui::Picture ring = shapes::ring(0.15f);
    // The index is (row * width + column) * 4 + 3 for a picture 128 pixels wide. Row 64, column 64
    // is the middle; column 4 of the same row lies in the band near the left edge.
    EXPECT_EQ(ring.rgba[(64 * 128 + 64) * 4 + 3], 0) << "a ring is hollow";
    EXPECT_EQ(ring.rgba[(64 * 128 + 4) * 4 + 3], 255);
}

}  // namespace
}  // namespace uitest
