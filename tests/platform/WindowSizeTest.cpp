#include <gtest/gtest.h>

#include "engine/platform/Window.h"

namespace {

struct Fit {
    glm::ivec2 wanted, room, expected;
};

// The default portrait window on common desktops: shrunk to the usable height, same shape,
// never grown.
TEST(WindowSize, TheDefaultWindowFitsTheDesktopKeepingItsShape) {
    const Fit cases[] = {
        {{540, 960}, {1366, 728}, {409, 728}},    // a 768-pixel-high laptop screen
        {{540, 960}, {1920, 1040}, {540, 960}},   // room to spare: unchanged
        {{540, 960}, {300, 2000}, {300, 533}},    // narrow: the width decides
        {{540, 960}, {0, 0}, {540, 960}},         // no display bounds: unchanged
    };
    for (const Fit& c : cases) {
        const glm::ivec2 got = engine::fitInside(c.wanted, c.room);
        EXPECT_EQ(got, c.expected) << c.room.x << "x" << c.room.y;
    }
}

}  // namespace
