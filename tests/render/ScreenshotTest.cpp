/*
 * Draws one box in front of one camera, saves the frame to disk through the renderer and reads the
 * file back with stb_image, so the PNG can be compared with the pixels that capture returns in
 * memory. The base fixture must be set up first, because the scene and the first render need its
 * renderer and world. Files go into a folder made for the test and removed after it. The failure
 * cases look for the path or the factor in the error text.
 */
#include <unistd.h>

#include <filesystem>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "tests/render/RenderFixture.h"

namespace render_test {
namespace {

namespace fs = std::filesystem;

class ScreenshotTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder,
        // which TearDown deletes whole.
        dir = fs::temp_directory_path() / ("bendrunner-shot-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        addCamera({0, 0, -4});
        addBox({0, 0, 0});
        renderer->render(world);
    }
    void TearDown() override {
        fs::remove_all(dir);
        RenderFixture::TearDown();
    }

    // Loads a PNG back; an empty image when it is not a readable PNG.
    static Image load(const fs::path& path) {
        int w = 0, h = 0, channels = 0;
        stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
        if (!data) return {};
        // The load asked for four channels, so the buffer holds w * h * 4 bytes whatever the file
        // stores. The cast widens the product before it can overflow an int. The pixels are
        // copied, so the buffer can be freed right after.
        Image image{w, h, std::vector<std::uint8_t>(data, data + static_cast<size_t>(w) * h * 4)};
        stbi_image_free(data);
        return image;
    }

    fs::path dir;
};

TEST_F(ScreenshotTest, WritesTheFrameAsAPngOfTheWindowSize) {
    const fs::path path = dir / "shot.png";
    std::string error;
    ASSERT_TRUE(renderer->saveScreenshot(path, 1, &error)) << error;
    const Image png = load(path);
    ASSERT_EQ(png.width, kWidth);
    ASSERT_EQ(png.height, kHeight);
    const Image live = renderer->capture(1, error);
    EXPECT_EQ(png.rgba, live.rgba) << "the file must hold the frame, top row first";
    EXPECT_EQ(png.pixel(0, 0)[3], 255) << "screenshots are opaque";
}

TEST_F(ScreenshotTest, SupersampledCaptureKeepsTheSizeAndSmoothsEdges) {
    const fs::path path = dir / "big.png";
    std::string error;
    ASSERT_TRUE(renderer->saveScreenshot(path, 4, &error)) << error;
    const Image plain = renderer->capture(1, error);
    const Image smooth = load(path);
    ASSERT_EQ(smooth.width, kWidth);
    ASSERT_EQ(smooth.height, kHeight);
    // Same picture, but pixels the box edge only partly covers get in-between colours.
    const auto blendedOnCentreRow = [](const Image& image) {
        // The middle pixel stands for the box colour. A pixel counts as blended when it is more
        // than 0.1 away from both that and the clear colour. One sample per pixel gives none,
        // while smoothing should give at least one at each side edge, hence 2.
        const Vec3 box = centre(image);
        int count = 0;
        for (int x = 0; x < image.width; ++x) {
            const Vec3 c = colorAt(image, x, image.height / 2);
            if (glm::length(c - box) > 0.1f && glm::length(c - clearColor()) > 0.1f) ++count;
        }
        return count;
    };
    EXPECT_LT(glm::length(centre(smooth) - centre(plain)), 0.02f);
    EXPECT_EQ(blendedOnCentreRow(plain), 0);
    EXPECT_GE(blendedOnCentreRow(smooth), 2);
    EXPECT_EQ(renderer->stats().instances, 1) << "the capture must not change the frame's counters";
}

TEST_F(ScreenshotTest, ReportsWhyAFileCannotBeWritten) {
    // The parent folder is left uncreated, so opening the file for writing has to fail.
    const fs::path path = dir / "missing-folder" / "shot.png";
    std::string error;
    EXPECT_FALSE(renderer->saveScreenshot(path, 1, &error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ScreenshotTest, RefusesASupersampleBeyondTheDriverLimit) {
    std::string error;
    EXPECT_FALSE(renderer->saveScreenshot(dir / "huge.png", 1000, &error));
    EXPECT_NE(error.find("1000x"), std::string::npos) << error;
}

}  // namespace
}  // namespace render_test
