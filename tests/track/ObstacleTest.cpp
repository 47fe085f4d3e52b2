#include <gtest/gtest.h>

#include "tests/track/TrackFixture.h"
#include "track/DestroyObstacle.h"

namespace track_test {
namespace {

class Obstacles : public TrackFixture {
protected:
    Obstacles() {
        world.beginBuild();
        obstacle = &world.createObject("Wagon");
        obstacle->transform().setPosition({0, 0, 50});
        world.createObject("CleanUp", obstacle).addComponent<DestroyObstacle>();
        world.endBuild();
        frames(1);
    }
    GameObject* obstacle = nullptr;
};

TEST_F(Obstacles, AheadOfTheCameraStaysAndBehindItIsHiddenAtTheNextCheck) {
    seconds(3);
    EXPECT_TRUE(obstacle->activeSelf());
    seconds(0.5f);
    camera->transform().setPosition({0, 0, 51});
    seconds(0.4f);
    EXPECT_TRUE(obstacle->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(obstacle->activeSelf());
}

TEST_F(Obstacles, ShownAgainItWaitsAFullSecondBeforeItsFirstCheck) {
    camera->transform().setPosition({0, 0, 51});
    seconds(1.05f);
    ASSERT_FALSE(obstacle->activeSelf());
    seconds(0.5f);
    obstacle->setActive(true);  // the patch switch
    seconds(0.9f);
    EXPECT_TRUE(obstacle->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(obstacle->activeSelf());
}

}  // namespace
}  // namespace track_test
