// The GL pass drawn offscreen and read back.
#include <epoxy/gl.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameBuffer.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

// Matches the 540 x 960 screen the fixture sets, so a rect's screen coordinates are also
// framebuffer pixels.
constexpr int kW = 540, kH = 960;

// A square picture of one colour.
Picture block(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Picture p{32, 32, {}};
    for (int i = 0; i < 32 * 32; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, 255});
    return p;
}

// Pages kept without a copy of their own for one test.
struct NoPageCopies {
    // The setting is static, so the destructor turns copies back on even when a failed ASSERT
    // leaves the test early; otherwise later tests would run without them.
    NoPageCopies() { AtlasPage::keepPixelsAfterUpload(false); }
    ~NoPageCopies() { AtlasPage::keepPixelsAfterUpload(true); }
};

class UiPixels : public UiTest {
protected:
    // The window comes first because the framebuffer and renderer need its GL context. A failed
    // ASSERT ends the set-up, and gtest then skips the test body, so no test sees null pointers.
    void SetUp() override {
        std::string error;
        window = engine::Window::open({.width = kW, .height = kH, .headless = true}, &error);
        ASSERT_TRUE(window) << "offscreen GL is not available: " << error;
        frame = engine::FrameBuffer::create({kW, kH}, error);
        ASSERT_TRUE(frame) << error;
        ui = UiRenderer::create(&error);
        ASSERT_TRUE(ui) << error;
    }

    // Clears to zero alpha, so alpha is nonzero only where the UI painted. Changes to the world
    // reach alpha() and red() only after another draw.
    void draw() {
        frame->bind();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        ui->draw(kW, kH);
        picture = frame->read();
    }

    // Alpha at a screen pixel (origin bottom-left, like the UI).
    int alpha(int x, int y) const { return picture.pixel(x, kH - 1 - y)[3]; }
    // Row 0 of the picture is the top one, so y = 0 reads row 959.
    int red(int x, int y) const { return picture.pixel(x, kH - 1 - y)[0]; }

    // Screen pixels of a rect, as whole pixel bounds.
    static glm::ivec4 pixels(const GameObject& o) {
        const Rect r = o.getComponent<RectTransform>()->screenRect();
        // x and y are the first pixel inside; z and w are one past the last, so the last column is
        // z - 1.
        return {std::lround(r.min.x), std::lround(r.min.y), std::lround(r.max.x), std::lround(r.max.y)};
    }

    // Members are destroyed in reverse order, so the renderer and framebuffer go while the window
    // still exists.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::FrameBuffer> frame;
    std::unique_ptr<UiRenderer> ui;
    engine::Image picture;
};

TEST_F(UiPixels, ChineseTextDrawsInsideItsRect) {
    GameObject& label = rect("GameOver", nullptr, {0.5f, 0.5f}, {800, 200});
    label.addComponent<Text>("游戏结束", 80);
    draw();
    const glm::ivec4 r = pixels(label);
    int inside = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool in = x >= r.x && x < r.z && y >= r.y && y < r.w;
            (in ? inside : outside) += alpha(x, y) > 128;
        }
    // Size 80 at scale 0.5 gives 40-pixel characters; the bound is 600 pixels above half alpha, an
    // average of 150 for each.
    EXPECT_GT(inside, 4 * 150) << "four 40-pixel characters leave plenty of ink";
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(ui->drawCalls(), 1);
}

TEST_F(UiPixels, HalfHorizontalFillCoversTheLeftHalfOnly) {
    GameObject& bar = rect("MagnetBar", nullptr, {0.5f, 0.5f}, {400, 400});
    auto& image = bar.addComponent<Image>();
    image.color = {1, 0, 0, 1};
    image.fillMethod = FillMethod::Horizontal;
    image.fillAmount = 0.5f;
    draw();
    const glm::ivec4 r = pixels(bar);
    // The 400-unit bar is 200 pixels wide, from x = 170 to 370, so the fill must end at 270. The
    // loops stay a pixel clear of that boundary, and the second one runs on just past the right
    // edge.
    const int middle = (r.x + r.z) / 2;
    for (int y = r.y + 1; y < r.w - 1; y += 7) {
        for (int x = r.x + 1; x < middle - 1; x += 3) {
            ASSERT_EQ(red(x, y), 255) << x << "," << y;
            ASSERT_EQ(alpha(x, y), 255);
        }
        for (int x = middle + 1; x < r.z + 3; x += 3) ASSERT_EQ(alpha(x, y), 0) << x << "," << y;
    }
}

TEST_F(UiPixels, RoundedRectangleHasClearCorners) {
    GameObject& panel = rect("Panel", nullptr, {0.5f, 0.5f}, {400, 200});
    panel.addComponent<Image>(sprites::roundedRect(60));
    draw();
    const glm::ivec4 r = pixels(panel);  // 200 x 100 pixels, radius 30
    for (const glm::ivec2 corner : {glm::ivec2(r.x, r.y), glm::ivec2(r.z - 1, r.y), glm::ivec2(r.x, r.w - 1),
                                    glm::ivec2(r.z - 1, r.w - 1)}) {
        EXPECT_EQ(alpha(corner.x, corner.y), 0) << corner.x << "," << corner.y;
    }
    // The arc's centre lies 30 pixels in on both axes. A pixel 3 in is about 38 from it, beyond
    // the radius of 30; one 15 in is about 21 from it.
    EXPECT_EQ(alpha(r.x + 3, r.y + 3), 0) << "well outside the arc";
    EXPECT_EQ(alpha(r.x + 15, r.y + 15), 255) << "inside the arc";
    EXPECT_EQ(alpha(r.x, (r.y + r.w) / 2), 255) << "straight edges reach the rect";
    EXPECT_EQ(alpha((r.x + r.z) / 2, (r.y + r.w) / 2), 255);
}

// Glyphs share the pictures' pages as white with coverage for alpha: where filtering
// reaches past a glyph's edge it must fade to transparent white, or text gets dark rims.
TEST_F(UiPixels, GlyphEdgesFadeWithoutDarkening) {
    GameObject& label = rect("Label", nullptr, {0.5f, 0.5f}, {800, 200});
    label.addComponent<Text>("Wg", 77);
    label.transform().setLocalScale(Vec3(1.37f));  // as a popup's opening tween draws it
    draw();
    int edges = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int a = alpha(x, y);
            if (a == 0 || a == 255) continue;
            ++edges;
            ASSERT_NEAR(red(x, y), a, 2) << x << "," << y << ": white text over clear black";
        }
    EXPECT_GT(edges, 20);
}

// The page goes up whole the first time it is drawn; after that a new glyph sends only
// its own texels, and a frame with nothing new sends none.
TEST_F(UiPixels, ANewGlyphUploadsOnlyItsOwnTexels) {
    GameObject& label = rect("Label", nullptr, {0.5f, 0.5f}, {800, 200});
    Text& text = label.addComponent<Text>("A", 73);
    draw();
    // The count covers the latest draw alone, as the zero after the third draw shows, so it is
    // read before drawing again.
    const std::int64_t wholePage = ui->uploadedTexels();
    text.text = "AW";
    draw();
    const std::int64_t oneGlyph = ui->uploadedTexels();
    EXPECT_GT(oneGlyph, 0);
    EXPECT_LT(oneGlyph * 20, wholePage) << "the W's rect, not the page again";
    draw();
    EXPECT_EQ(ui->uploadedTexels(), 0);
}

// Drawing with pages that keep no copy after upload: what went up stays drawn, and a
// picture added afterwards goes up from its own pixels.
TEST_F(UiPixels, PagesWithoutACopyDrawPicturesAddedLater) {
    const NoPageCopies noCopies;
    GameObject& red = rect("Red", nullptr, {0.3f, 0.5f}, {100, 100});
    const SpritePtr redSprite = sprites::painted("test red block", [] { return block(255, 0, 0); });
    red.addComponent<Image>(redSprite);
    draw();
    ASSERT_NE(atlasPage(redSprite->region.texture), nullptr);
    // Shows that the setting took effect: the page can no longer be read back from memory for a
    // second upload.
    EXPECT_TRUE(atlasPage(redSprite->region.texture)->pixels().empty());
    GameObject& blue = rect("Blue", nullptr, {0.7f, 0.5f}, {100, 100});
    const SpritePtr blueSprite = sprites::painted("test blue block", [] { return block(0, 0, 255); });
    // Both blocks must share a page; on a page of its own the blue one would not test adding to a
    // page already uploaded.
    ASSERT_EQ(blueSprite->region.texture, redSprite->region.texture);
    blue.addComponent<Image>(blueSprite);
    draw();
    const glm::ivec4 r = pixels(red), b = pixels(blue);
    const auto at = [this](glm::ivec4 box) { return picture.pixel((box.x + box.z) / 2, kH - 1 - (box.y + box.w) / 2); };
    EXPECT_EQ(at(r)[0], 255);
    EXPECT_EQ(at(r)[2], 0);
    EXPECT_EQ(at(b)[0], 0);
    EXPECT_EQ(at(b)[2], 255);
}

// A picture too big for any page is left out, not drawn from the texture bound before.
TEST_F(UiPixels, APictureWithoutAPageDrawsNothing) {
    SpritePtr tooBig;
    {
        const engine::log::Capture expected;
        tooBig = sprites::painted("test block too big for a page", [] {
            return Picture{2048, 2048, std::vector<std::uint8_t>(size_t{2048} * 2048 * 4, 255)};
        });
        EXPECT_TRUE(expected.has("does not fit an atlas page"));
    }
    ASSERT_EQ(tooBig->region.texture, 0u);
    GameObject& image = rect("TooBig", nullptr, {0.5f, 0.5f}, {200, 200});
    image.addComponent<Image>(tooBig);
    // Another texture left bound, as a frame's earlier passes may leave one.
    GLuint red = 0;
    glGenTextures(1, &red);
    glBindTexture(GL_TEXTURE_2D, red);
    const std::uint8_t texel[4] = {255, 0, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    draw();
    glDeleteTextures(1, &red);
    const glm::ivec4 r = pixels(image);
    EXPECT_EQ(alpha((r.x + r.z) / 2, (r.y + r.w) / 2), 0);
}

// A quad whose corners are given four colours.
struct FourColours : Graphic {
    void populate(DrawList& list, const Placement& placement) const override {
        const Rect r = placement.screenRect();
        const AtlasRegion& white = sprites::solid()->region;
        const Vec2 uv = (white.uvMin + white.uvMax) * 0.5f;
        const UiVertex corners[4] = {{r.min, uv, {1, 0, 0, 1}},
                                     {{r.max.x, r.min.y}, uv, {0, 1, 0, 1}},
                                     {r.max, uv, {0, 0, 1, 1}},
                                     {{r.min.x, r.max.y}, uv, {1, 1, 1, 1}}};
        list.addPolygon(white.texture, corners);
    }
};

// A polygon is drawn in one colour, its first corner's, at every pixel: the GL pass reads
// each triangle's colour from one corner.
TEST_F(UiPixels, APolygonIsDrawnInItsFirstCornersColour) {
    GameObject& quad = rect("Quad", nullptr, {0.5f, 0.5f}, {400, 400});
    quad.addComponent<FourColours>();
    draw();
    const glm::ivec4 r = pixels(quad);
    for (int y = r.y; y < r.w; y += 5)
        for (int x = r.x; x < r.z; x += 5) {
            const std::uint8_t* p = picture.pixel(x, kH - 1 - y);
            ASSERT_EQ(glm::ivec4(p[0], p[1], p[2], p[3]), glm::ivec4(255, 0, 0, 255)) << x << "," << y;
        }
}

// A see-through panel over the frame blends to one value over its whole inside, as the
// HUD's panels over the 3D view do.
TEST_F(UiPixels, ASeeThroughPanelBlendsEvenly) {
    GameObject& panel = rect("Panel", nullptr, {0.5f, 0.5f}, {600, 300});
    auto& image = panel.addComponent<Image>(sprites::roundedRect(80));
    image.color = {0.06f, 0.08f, 0.18f, 0.72f};
    frame->bind();
    glClearColor(0.8f, 0.6f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ui->draw(kW, kH);
    picture = frame->read();
    const glm::ivec4 r = pixels(panel);
    const std::uint8_t* mid = picture.pixel((r.x + r.z) / 2, kH - 1 - (r.y + r.w) / 2);
    EXPECT_NEAR(mid[0], 0.06 * 0.72 * 255 + 0.8 * 0.28 * 255, 1.0);
    EXPECT_NEAR(mid[2], 0.18 * 0.72 * 255 + 0.4 * 0.28 * 255, 1.0);
    for (int y = r.y + 40; y < r.w - 40; y += 3)
        for (int x = r.x + 40; x < r.z - 40; x += 3)
            ASSERT_EQ(std::memcmp(picture.pixel(x, kH - 1 - y), mid, 4), 0) << x << "," << y;
}

}  // namespace
}  // namespace uitest
