// The notice that progress cannot be saved shows once, over the menu, for a few seconds.
#include "content/SaveNotice.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "tests/support/FreshLaunch.h"

namespace {

TEST(SaveNoticeTest, ShowsOnceForAFewSeconds) {
    test_support::launchFresh();
    engine::World world;
    world.registerScene("MainMenu", [](engine::Scene& scene) { content::buildSaveNotice(scene); });
    engine::setSaveNotice("the disk is full");
    world.loadScene("MainMenu");
    world.frame(1.0f / 60.0f);
    engine::GameObject* notice = world.find("SaveNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getComponentInChildren<engine::ui::Text>()->shown(),
              "Your progress is shown but cannot be saved (the disk is full)");
    for (int i = 0; i < 60 * 9; ++i) world.frame(1.0f / 60.0f);
    EXPECT_EQ(world.find("SaveNotice"), nullptr);

    world.loadScene("MainMenu");  // the next visit: said already
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(world.find("SaveNoticeCanvas"), nullptr);
    test_support::putBack();
}

}  // namespace
