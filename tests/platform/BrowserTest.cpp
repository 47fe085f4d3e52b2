#include <gtest/gtest.h>

#include "engine/platform/Browser.h"

namespace {

using engine::Vec3;
using engine::browser::screenAxes;

// Tilting the screen's left edge down reads +x across the screen in every orientation:
// the phone's own axes carry it on x held upright, on -y turned anticlockwise and on +y
// turned clockwise.
TEST(Browser, MotionIsTurnedIntoTheScreensAxes) {
    const struct {
        int angle;
        Vec3 device;
    } cases[] = {
        {0, {6.0f, 0.0f, 7.9f}},
        {90, {0.0f, -6.0f, 7.9f}},
        {270, {0.0f, 6.0f, 7.9f}},
        {-90, {0.0f, 6.0f, 7.9f}},  // window.orientation's name for 270
        {180, {-6.0f, 0.0f, 7.9f}},
    };
    for (const auto& c : cases) {
        const Vec3 screen = screenAxes(c.device, c.angle);
        EXPECT_FLOAT_EQ(screen.x, 6.0f) << c.angle;
        EXPECT_NEAR(screen.y, 0.0f, 1e-6f) << c.angle;
        EXPECT_FLOAT_EQ(screen.z, 7.9f) << c.angle;
    }
    // Gravity along the phone's length reads as up the screen when upright, across it turned.
    EXPECT_FLOAT_EQ(screenAxes({0.0f, 9.8f, 0.0f}, 90).x, -9.8f);
}

}  // namespace
