/*
 * Builds a world, creates one object and checks that it reports its name.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

TEST(World, CreatesObjects) {
    engine::World world;
    auto& o = world.createObject("a");
    EXPECT_EQ(o.name(), "a");
}
