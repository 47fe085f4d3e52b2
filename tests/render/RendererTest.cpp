/*
 * Renders small scenes into an image and judges them in two ways: by colours read back from the
 * pixels, and by the counters the renderer keeps about its last frame. A test usually places a
 * camera and some boxes, calls frame(), then reads the image or renderer->stats(); the counters
 * must be read before another frame() replaces them. Two suites run one body over a table of
 * cases, for screen directions and fog modes. Raw GL calls appear only in the overlay callbacks,
 * which run while a frame is being drawn.
 */
#include <epoxy/gl.h>

#include <thread>

#include "engine/platform/SharedContext.h"
#include "tests/render/RenderFixture.h"

namespace render_test {
namespace {

// Mean pixel position of everything that is not the clear colour (-1 when nothing is).
Vec2 drawnCentroid(const Image& image) {
    Vec2 sum{0.0f};
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (!sameColor(colorAt(image, x, y), clearColor())) {
                sum += Vec2(x, y);
                ++count;
            }
    // An image with nothing drawn would divide by zero; the -1 lies outside the picture, so a
    // caller can tell it from a real position.
    return count ? sum / static_cast<float>(count) : Vec2(-1.0f);
}

using RendererTest = RenderFixture;

TEST_F(RendererTest, LitBoxFillsTheCentreAndClearColourTheCorner) {
    addCamera({0, 0, -4});
    addBox({0, 0, 0});
    const Image image = frame();
    // The size checks are fatal because the pixel reads below assume these dimensions.
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    const Vec3 c = centre(image);
    EXPECT_GT(c.r, 0.5f);
    EXPECT_LT(c.g, 0.3f);
    EXPECT_LT(c.b, 0.3f);
    EXPECT_PRED2(sameColor, colorAt(image, 0, 0), clearColor());
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    EXPECT_EQ(renderer->stats().instances, 1);
}

TEST_F(RendererTest, NoCameraDrawsOnlyTheClearColour) {
    addBox({0, 0, 0});
    EXPECT_PRED2(sameColor, centre(frame()), clearColor());
    EXPECT_EQ(renderer->stats().drawCalls, 0);
}

struct Placement {
    const char* name;
    Vec3 position;
    bool right, below;  // in picture rows, which start at the top
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its name instead of
// its raw bytes.
void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class ScreenSides : public RenderFixture, public ::testing::WithParamInterface<Placement> {};

TEST_P(ScreenSides, WorldAxesMapToScreenSides) {
    addCamera({0, 0, -6});
    addBox(GetParam().position, kRed, Vec3(0.8f));
    const Vec2 at = drawnCentroid(frame());
    ASSERT_GE(at.x, 0.0f) << "nothing drawn";
    // An axis whose position is 0 is skipped, since the box then sits around the middle and its
    // flag means nothing. PlusYUp has x = 0 and y = 1.5, so only the row is compared, and below =
    // false demands a centroid in the upper half.
    if (GetParam().position.x != 0.0f) {
        EXPECT_EQ(at.x > kWidth / 2, GetParam().right) << at.x;
    }
    if (GetParam().position.y != 0.0f) {
        EXPECT_EQ(at.y > kHeight / 2, GetParam().below) << at.y;
    }
}

INSTANTIATE_TEST_SUITE_P(RendererTest, ScreenSides,
                         ::testing::Values(Placement{"PlusXRight", {2, 0, 0}, true, false},
                                           Placement{"MinusXLeft", {-2, 0, 0}, false, false},
                                           Placement{"PlusYUp", {0, 1.5f, 0}, false, false},
                                           Placement{"MinusYDown", {0, -1.5f, 0}, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, TurnedCameraSeesWhatItFaces) {
    // Yawing +90 degrees turns the view from +z to +x.
    Camera& camera = addCamera({0, 0, 0});
    camera.transform().setEulerAngles({0, 90, 0});
    // The box lies along +x from the camera, so a view still facing +z would leave it out of the
    // centre.
    addBox({5, 0, 0});
    EXPECT_GT(centre(frame()).r, 0.5f);
}

// Scaling one axis by -1 reverses the winding of the triangles, so face culling that ignored the
// sign would drop the outside and show the inner faces.
TEST_F(RendererTest, MirroredScaleStillShowsItsOutside) {
    addCamera({0, 0, -4});
    addBox({0, 0, 0}, kRed, {-1, 1, 1});
    EXPECT_GT(centre(frame()).r, 0.5f);
    EXPECT_EQ(renderer->stats().drawCalls, 1);
}

// Straight-line distance between two colours in RGB; smaller means more fogged.
float distanceToFog(const Vec3& c) { return glm::length(c - RenderSettings::current().fogColor); }

struct FogCase {
    const char* name;
    FogMode mode;
    // Linear fog is given the two distances and no density, the exponential modes a density and no
    // distances, so each row depends on its own mode's parameters.
    float start, end, density;
};

void PrintTo(const FogCase& f, std::ostream* os) { *os << f.name; }

class Fog : public RenderFixture, public ::testing::WithParamInterface<FogCase> {};

TEST_P(Fog, PullsFarObjectsTowardTheFogColour) {
    addCamera({0, 0, 0});
    MeshRenderer& box = addBox({0, 0, 60}, kRed, Vec3(20.0f));
    // Taken before fog goes on, as the baseline for both later checks: fog must cut the distance
    // to the fog colour by more than 40 percent, and switching it off in the material must bring
    // this colour back.
    const Vec3 clearView = centre(frame());
    RenderSettings& s = RenderSettings::current();
    s.fog = true;
    s.fogMode = GetParam().mode;
    s.fogStartDistance = GetParam().start;
    s.fogEndDistance = GetParam().end;
    s.fogDensity = GetParam().density;
    const Vec3 foggy = centre(frame());
    EXPECT_LT(distanceToFog(foggy), distanceToFog(clearView) * 0.6f) << foggy.r << " " << foggy.g << " " << foggy.b;
    box.material.fog = false;
    EXPECT_PRED2(sameColor, centre(frame()), clearView) << "a material without fog must ignore it";
}

INSTANTIATE_TEST_SUITE_P(RendererTest, Fog,
                         ::testing::Values(FogCase{"Linear", FogMode::Linear, 10, 80, 0},
                                           FogCase{"Exponential", FogMode::Exponential, 0, 0, 0.03f},
                                           FogCase{"ExponentialSquared", FogMode::ExponentialSquared, 0, 0, 0.02f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, SeeThroughMaterialBlendsWithWhatIsBehind) {
    addCamera({0, 0, -4});
    addBox({0, 0, 0}, {0.1f, 0.9f, 0.1f, 0.5f});
    const Vec3 c = centre(frame());
    EXPECT_GT(c.g, c.r);
    // The box's own blue is only 0.1, so this much blue has to come from behind it.
    EXPECT_GT(c.b, 0.35f) << "the sky behind should show through";
}

TEST_F(RendererTest, ThousandBoxesOfTwoMaterialsTakeAHandfulOfDraws) {
    addCamera({0, 20, -60});
    // Lays out 25 rows of 40: i = 0 lands at x = -20, z = 0 and i = 999 at x = 19, z = 24. Colours
    // alternate with i, so neighbours in creation order never share one and batching cannot rely
    // on that order.
    for (int i = 0; i < 1000; ++i)
        addBox({static_cast<float>(i % 40) - 20, 0, static_cast<float>(i / 40)}, i % 2 ? kRed : kBlue, Vec3(0.5f));
    frame();
    EXPECT_EQ(renderer->stats().instances, 1000);
    EXPECT_LE(renderer->stats().drawCalls, 2);
}

TEST_F(RendererTest, BatchesSplitByMeshAndSeeThroughState) {
    addCamera({0, 0, -10});
    addBox({-1, 0, 0});
    addBox({1, 0, 0}, kBlue);
    addBox({0, 1, 0}, {1, 1, 1, 0.5f});
    world.createObject("ball").addComponent<MeshRenderer>(meshes::sphere(), Material{});
    frame();
    // The red and blue boxes share one draw, because colour alone does not split a batch; the
    // see-through box and the ball take one each. That makes three draws for four instances.
    EXPECT_EQ(renderer->stats().drawCalls, 3);
    EXPECT_EQ(renderer->stats().instances, 4);
}

TEST_F(RendererTest, CullsWhatTheCameraCannotSee) {
    addCamera({0, 0, 0});
    addBox({0, 0, -5});      // behind
    addBox({0, 0, 2000});    // past the far plane
    addBox({500, 0, 5});     // far off to the side
    MeshRenderer& hidden = addBox({0, 0, 5});
    hidden.setEnabled(false);
    const Image image = frame();
    EXPECT_EQ(renderer->stats().instances, 0);
    EXPECT_EQ(renderer->stats().drawCalls, 0);
    // The disabled box is in view but counts neither as drawn nor as culled, so only the three
    // enabled ones add up here.
    EXPECT_EQ(renderer->stats().culled, 3);
    EXPECT_PRED2(sameColor, centre(image), clearColor());
    hidden.setEnabled(true);
    frame();
    EXPECT_EQ(renderer->stats().instances, 1);
}

// Drawing never works out a moving transform (so the next move stays cheap for the
// simulation), yet culls it where it is now, parent moves included; something standing
// still is worked out once and culled from its kept box until it moves.
TEST_F(RendererTest, CullingFollowsMovesWithoutWorkingOutMovingTransforms) {
    addCamera({0, 0, 0});
    GameObject& carrier = world.createObject("carrier");
    MeshRenderer& carried = addBox({0, 0, 0});
    carried.transform().setParent(&carrier.transform(), false);
    MeshRenderer& still = addBox({2, 0, 6});
    for (int i = 0; i < 40; ++i) {
        carrier.transform().setPosition({0, 0, i % 2 ? 5.0f : -5.0f});  // in view, then behind
        frame();
        // The still box is in view throughout, so odd frames count both boxes and even ones only
        // the still box. The last frame, i = 39, leaves the carrier at z = 5, which the checks
        // after the loop rely on.
        ASSERT_EQ(renderer->stats().instances, i % 2 ? 2 : 1) << "frame " << i;
        ASSERT_TRUE(carrier.transform().stale());
        ASSERT_TRUE(carried.transform().stale());
    }
    EXPECT_FALSE(still.transform().stale()) << "worked out once it stood still";
    still.transform().setPosition({2, 0, -6});
    frame();
    EXPECT_EQ(renderer->stats().instances, 1) << "the carried box is still in view";
    EXPECT_EQ(renderer->stats().culled, 1) << "the still box's kept box went with its move";
}

// A sphere a few metres away keeps every triangle; the same sphere far off, a few pixels
// across, draws as a simpler version, and bigger it needs more of its detail again.
TEST_F(RendererTest, FarRoundShapesDrawInFewerTriangles) {
    const MeshPtr sphere = meshes::sphere();
    const std::int64_t full = static_cast<std::int64_t>(sphere->indices.size() / 3);
    // Without a simpler version to fall back on, the far case below would have nothing to switch
    // to.
    ASSERT_TRUE(sphere->simpler);
    addCamera({0, 0, 0});
    // Draws one new ball and then deactivates it, so the next call counts its own ball alone. The
    // counter is still that of the frame just drawn.
    const auto triangles = [&](const Vec3& at, float scale) {
        GameObject& o = world.createObject("ball");
        o.transform().setPosition(at);
        o.transform().setLocalScale(Vec3(scale));
        o.addComponent<MeshRenderer>(sphere, Material{});
        frame();
        o.setActive(false);
        return renderer->stats().triangles;
    };
    EXPECT_EQ(triangles({0, 0, 3}, 1.0f), full);
    const std::int64_t far = triangles({0, 0, 300}, 1.0f);
    EXPECT_LT(far, full / 2);
    EXPECT_GT(far, 0);
    // Size over distance decides: 200 / 300 is about 0.67, twice the near ball's 1 / 3, so full
    // detail is due despite the distance.
    EXPECT_EQ(triangles({0, 0, 300}, 200.0f), full) << "as large on screen as the near one";
}

TEST_F(RendererTest, InactiveObjectsAreNotDrawn) {
    addCamera({0, 0, -4});
    MeshRenderer& box = addBox({0, 0, 0});
    // This switches off the whole object, where the culling test disables just the renderer
    // component; either way nothing may be drawn.
    box.gameObject().setActive(false);
    frame();
    EXPECT_EQ(renderer->stats().instances, 0);
    box.gameObject().setActive(true);
    frame();
    EXPECT_EQ(renderer->stats().instances, 1);
}

TEST_F(RendererTest, OverlayDrawsLastWithoutDepthAndWithBlending) {
    addCamera({0, 0, -4});
    addBox({0, 0, 0});
    glm::ivec2 seen{0};
    renderer->overlay = [&](int w, int h) {
        seen = {w, h};
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        // glClear respects the scissor box, so this paints a 4 by 4 green block over the red box.
        // The scissor test must go off again, or later clears would touch only that block.
        glEnable(GL_SCISSOR_TEST);
        glScissor(w / 2 - 2, h / 2 - 2, 4, 4);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    };
    EXPECT_PRED2(sameColor, centre(frame()), Vec3(0, 1, 0));
    EXPECT_EQ(seen, glm::ivec2(kWidth, kHeight));
}

TEST_F(RendererTest, HalfScaleSceneFillsTheFrameWhileTheOverlayKeepsEveryPixel) {
    addCamera({0, 0, -4});
    addBox({0, 0, 0});
    // Drawn before the overlay is set and at the starting scale, so it holds just the box and
    // serves as the reference.
    const Image full = frame();
    // A one-pixel chequer drawn by the overlay survives only at the frame's own resolution.
    renderer->overlay = [](int, int) {
        glEnable(GL_SCISSOR_TEST);
        for (int x = 0; x < 8; x += 2) {
            glScissor(x, 0, 1, 1);
            glClearColor(0, 1, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
    };
    renderer->setSceneScale(0.5f);
    const Image half = frame();
    ASSERT_EQ(half.width, kWidth);
    ASSERT_EQ(half.height, kHeight);
    EXPECT_PRED2(sameColor, centre(half), centre(full));
    EXPECT_PRED2(sameColor, colorAt(half, 2, 2), clearColor());
    const Vec2 a = drawnCentroid(full), b = drawnCentroid(half);
    // A scene pixel now covers about two frame pixels each way, so edges can shift slightly; the
    // few green overlay pixels also count towards the second centroid.
    EXPECT_NEAR(a.x, b.x, 1.5f);
    EXPECT_NEAR(a.y, b.y, 1.5f);
    for (int x = 0; x < 8; ++x)  // the bottom row, top-down in the image
        EXPECT_EQ(sameColor(colorAt(half, x, kHeight - 1), Vec3(0, 1, 0)), x % 2 == 0) << x;
    EXPECT_EQ(renderer->sceneScale(), 0.5f);
    renderer->setSceneScale(0.1f);
    EXPECT_EQ(renderer->sceneScale(), 0.5f) << "clamped to the smallest scale";
}

TEST_F(RendererTest, CountsTrianglesAndTheFragmentsThatReachThePicture) {
    addCamera({0, 0, -4});
    addBox({0, 0, 0});
    addBox({0, 0, 3}, kBlue, Vec3(3.0f));  // larger and farther: hidden where the near box covers it
    renderer->countFragments(true);
    frame();
    EXPECT_EQ(renderer->stats().triangles, 24);  // two boxes of twelve
    // Negative stands for a count that has not arrived yet; the loop gives it three more frames
    // before the assertion fails.
    double counted = -1.0;
    for (int i = 0; i < 3 && counted < 0.0; ++i) {  // the count arrives a frame or so late
        frame();
        counted = renderer->stats().fragmentsPerPixel;
    }
    ASSERT_GT(counted, 0.0);
    EXPECT_LT(counted, 1.0) << "drawn near to far, the hidden part of the far box is never shaded";
}

TEST_F(RendererTest, MeshesNobodyHoldsLeaveTheGpu) {
    addCamera({0, 0, -4});
    MeshRenderer& r = addBox({0, 0, 0});
    r.mesh = meshes::compound("one-off", {{meshes::box(), Mat4(1.0f)}});
    frame();
    // Only the compound is uploaded, not the box it was built from. The later count of 1 is
    // therefore a different mesh: had the one-off stayed, it would be 2.
    EXPECT_EQ(renderer->stats().gpuMeshes, 1);
    r.mesh = meshes::box();
    // The one-off need not leave at once; the renderer gets 150 frames to let go of it.
    for (int i = 0; i < 150; ++i) renderer->render(world);
    EXPECT_EQ(renderer->stats().gpuMeshes, 1) << "the one-off mesh is gone, the box remains";
    EXPECT_GT(centre(frame()).r, 0.5f);
}

// Vertex arrays and framebuffers are not shared between contexts: a warm-up on another
// context must leave none of its own behind for the window's context to draw with.
TEST_F(RendererTest, WarmUpOnASharedContextLeavesTheRendererDrawing) {
    auto helper = SharedContext::open(*window);
    ASSERT_TRUE(helper);
    bool current = false;
    // A GL context is current per thread, so the window's context stays current on the main thread
    // while the helper's is used here. The helper is released on the same thread before it ends,
    // and join() makes the result in current safe to read.
    std::thread([&] {
        current = helper->makeCurrent();
        if (current) renderer->warmUp();
        helper->release();
    }).join();
    helper.reset();
    ASSERT_TRUE(current);
    addCamera({0, 0, -4});
    addBox({0, 0, 0});
    addBox({0, 0, -2}, Vec4(0.1f, 0.2f, 0.9f, 0.5f), Vec3(0.2f));
    addBox({1.2f, 0, 0}, kRed, Vec3(-0.4f, 0.4f, 0.4f));
    const Image image = frame();
    const Vec3 middle = centre(image), side = colorAt(image, kWidth / 2 + 30, kHeight / 2);
    EXPECT_LT(middle.g, 0.3f) << "nothing drawn";
    EXPECT_GT(middle.r, 0.3f) << "the red box behind";
    EXPECT_GT(middle.b, 0.3f) << "the see-through box in front";
    EXPECT_GT(side.r, 0.5f) << "the mirrored box";
    EXPECT_LT(side.g, 0.3f) << "the mirrored box";
    // The two red boxes use the same mesh yet do not share a draw, as the mirrored one has
    // reversed winding; the see-through box is the third.
    EXPECT_EQ(renderer->stats().drawCalls, 3);
}

}  // namespace
}  // namespace render_test
