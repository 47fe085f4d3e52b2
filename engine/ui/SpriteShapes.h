#pragma once
// The built-in sprites' pictures, painted from signed distance functions (anti-aliased
// over one texel). Shapes are described in [-1, 1] with y up.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first
};

// A straight pen stroke in shape space ([-1, 1], y up), drawn with round ends.
struct Stroke {
    Vec2 from;
    Vec2 to;
};

namespace shapes {
inline constexpr int kIconSize = 128;
// A rounded square tile of `tile` colour with strokes of `ink` `penRadius` wide each side:
// a glyph drawn as lines, such as a letter.
Picture strokeTile(const std::vector<Stroke>& strokes, float penRadius, const Vec4& tile, const Vec4& ink);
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
