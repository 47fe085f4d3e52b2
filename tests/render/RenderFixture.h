/*
 * Sets up an offscreen drawing surface for tests that compare pixels. SetUp() resets the shared
 * settings, opens the window and creates the renderer on it, in that order; a test then fills the
 * world through addCamera() and addBox(), and frame() draws it and returns the picture.
 */
#pragma once
// A headless window, a world and a renderer, with helpers to place objects and read
// pixels back. Failing to get GL offscreen fails the test: pixels are the point.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace render_test {

using namespace engine;

inline const Vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
inline const Vec4 kBlue{0.1f, 0.2f, 0.9f, 1.0f};

inline Vec3 colorAt(const Image& image, int x, int y) {
    // The coordinates must lie inside the image. Alpha is dropped and bytes are scaled to 0..1.
    const std::uint8_t* p = image.pixel(x, y);
    return Vec3(p[0], p[1], p[2]) / 255.0f;
}
inline Vec3 centre(const Image& image) { return colorAt(image, image.width / 2, image.height / 2); }
// Read from fresh default settings, so it matches a picture only while the test leaves the clear
// colour alone.
inline Vec3 clearColor() { return Vec3(RenderSettings{}.clearColor); }
// Equal within rounding of 8-bit channels.
inline bool sameColor(const Vec3& a, const Vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), Vec3(2.5f / 255))); }

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override {
        RenderSettings::reset();
        std::string error;
        window = Window::open({.width = kWidth, .height = kHeight, .headless = true}, &error);
        // Leaves SetUp() at once, so the renderer is never created on a null window, and
        // GoogleTest skips the test body.
        ASSERT_TRUE(window) << "offscreen GL is not available: " << error;
        renderer = Renderer::create(*window, &error);
        ASSERT_TRUE(renderer) << error;
    }

    // The settings are global, and tests change them; without this they would carry over into
    // tests that don't use this fixture.
    void TearDown() override { RenderSettings::reset(); }

    // A camera at `position` looking down +z (or along `forward`).
    Camera& addCamera(const Vec3& position, const Vec3& forward = kForward) {
        GameObject& o = world.createObject("camera");
        o.transform().setPosition(position);
        o.transform().lookAt(position + forward);
        return o.addComponent<Camera>();
    }

    MeshRenderer& addBox(const Vec3& position, const Vec4& color = kRed, const Vec3& scale = Vec3(1.0f)) {
        GameObject& o = world.createObject("box");
        o.transform().setPosition(position);
        o.transform().setLocalScale(scale);
        return o.addComponent<MeshRenderer>(meshes::box(), Material{.color = color});
    }

    Image frame() {
        renderer->render(world);
        std::string error;
        Image image = renderer->capture(1, error);
        // A fatal check can't be used in a function that returns a value, so the caller still
        // receives the empty image.
        EXPECT_FALSE(image.rgba.empty()) << error;
        return image;
    }

    World world;
    std::unique_ptr<Window> window;
    // Declared after the window so that it is destroyed first, while the window still exists.
    std::unique_ptr<Renderer> renderer;
};

}  // namespace render_test
