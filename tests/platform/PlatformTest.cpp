/*
 * Checks how screen orientation follows from width and height, and how text assets are found,
 * decoded and refused. Screen and Resources both keep static state, so the tests put it back with
 * reset(), the resource tests through their fixture. The resource tests write real files into a
 * temporary folder and read them back through Resources::loadText.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "tests/storage/TempDir.h"

namespace {

using engine::Resources;
using engine::Screen;
using engine::ScreenOrientation;
using engine::testing_support::TempDir;
using engine::testing_support::writeFile;

TEST(Screen, OrientationFollowsTheShape) {
    const std::tuple<int, int, ScreenOrientation> cases[] = {
        {540, 960, ScreenOrientation::Portrait},
        {1920, 1080, ScreenOrientation::LandscapeLeft},
        {800, 800, ScreenOrientation::LandscapeLeft},  // not taller than wide
        {0, -5, ScreenOrientation::LandscapeLeft},     // clamped to 1 x 1
    };
    for (auto [w, h, orientation] : cases) {
        Screen::setSize(w, h);
        EXPECT_EQ(Screen::orientation(), orientation) << w << "x" << h;
    }
    // The size outlives the loop, so this reads the last case: width 0 was raised to 1. A case
    // added after it would change the expected value.
    EXPECT_EQ(Screen::width(), 1);
    Screen::reset();
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
}

struct ResourcesTest : ::testing::Test {
    ResourcesTest() { Resources::setAssetDir(dir.path()); }
    // The body runs before dir is destroyed, so Resources lets go of the folder while it still
    // exists.
    ~ResourcesTest() override { Resources::reset(); }
    TempDir dir;
};

// The desktop's folder and SDL's reader (the APK's assets on a phone, files here) alike.
TEST_F(ResourcesTest, LoadsTextByPathWithOrWithoutExtension) {
    std::filesystem::create_directories(dir.path() / "隐私");
    writeFile(dir.path() / "隐私" / "权限清单.txt", "\xEF\xBB\xBF相机\n存储\n");
    writeFile(dir.path() / "notes", "plain");
    writeFile(dir.path() / "empty.txt", "");
    writeFile(dir.path() / "long.txt", std::string(10000, 'x'));

    // The folder pass must come first: nothing in the loop removes the installed SDL reader.
    for (const bool sdl : {false, true}) {
        SCOPED_TRACE(sdl ? "SDL" : "folder");
        engine::log::Capture unreadable;  // the folder says it cannot be read as a text
        if (sdl) Resources::install(std::make_unique<engine::SdlFileResources>(dir.path().string() + "/"));
        EXPECT_EQ(Resources::loadText("隐私/权限清单"), "相机\n存储\n");  // byte-order mark dropped
        EXPECT_EQ(Resources::loadText("notes"), "plain");
        EXPECT_EQ(Resources::loadText("empty"), "");
        EXPECT_EQ(Resources::loadText("long")->size(), 10000u);
        EXPECT_EQ(Resources::loadText("隐私/missing"), std::nullopt);
        EXPECT_EQ(Resources::loadText("隐私"), std::nullopt);  // a folder is no text
        EXPECT_EQ(Resources::loadText(""), std::nullopt);
        EXPECT_EQ(Resources::loadText("../secret"), std::nullopt);
    }
}

TEST_F(ResourcesTest, PathsCannotLeaveTheAssetFolder) {
    std::filesystem::create_directories(dir.path() / "assets");
    writeFile(dir.path() / "secret.txt", "no");
    // The asset folder is now one level below secret.txt, so an empty result means refusal, not a
    // missing file.
    Resources::setAssetDir(dir.path() / "assets");
    EXPECT_EQ(Resources::loadText("../secret"), std::nullopt);
    // Joining an absolute path with std::filesystem discards the left side, so a plain join would
    // reach the file.
    EXPECT_EQ(Resources::loadText((dir.path() / "secret").string()), std::nullopt);
}

TEST(Resources, DefaultsToTheSourceTreeAssets) {
    // The quoted name is the environment variable; the bare one below is a build-time macro.
    if (std::getenv("BENDRUNNER_ASSET_DIR")) GTEST_SKIP() << "asset folder overridden by the environment";
    EXPECT_EQ(Resources::assetDir(), std::filesystem::path(BENDRUNNER_ASSET_DIR));
}

}  // namespace
