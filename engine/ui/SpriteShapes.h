#pragma once
// The built-in sprites' pictures, painted from signed distance functions (anti-aliased
// over one texel). Shapes are described in [-1, 1] with y up.
#include <cstdint>
#include <vector>

namespace engine::ui {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first
};

namespace shapes {
inline constexpr int kIconSize = 128;
// A square whose corners are quarter circles of radius `border` texels.
Picture roundedRect(int border);
Picture circle();
Picture ring(float thickness);
Picture coin();
Picture magnet();
Picture shield();
Picture star();
Picture pause();
Picture play();
Picture home();
Picture restart();
Picture lock();
Picture videoCamera();
Picture gear();
Picture speaker();
Picture speakerOff();
Picture bag();
Picture person();
Picture chest();
Picture calendar();
Picture list();
Picture cross();
Picture arrowLeft();
Picture arrowRight();
Picture check();
Picture power();
Picture gift();
}  // namespace shapes

}  // namespace engine::ui
