#pragma once
// Pictures drawn by images, all painted in code at first use and packed into one RGBA
// atlas. White shapes take the image's colour; the coin and the magnet carry their own.
// A sliced sprite (the rounded rectangle) keeps its corners unstretched at any size.
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/Atlas.h"

namespace engine::ui {

struct Sprite {
    std::string name;
    AtlasRegion region;
    glm::ivec2 pixels{0};     // picture size in texels
    float border = 0.0f;      // texels at each edge drawn unstretched; 0: stretched whole
    float borderSize = 0.0f;  // reference pixels that border covers when drawn

    bool sliced() const { return border > 0.0f; }
    float aspect() const { return pixels.y > 0 ? static_cast<float>(pixels.x) / pixels.y : 1.0f; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

struct Picture;

namespace sprites {
// A sprite painted by `paint` the first time `key` is asked for, then shared.
SpritePtr painted(const std::string& key, const std::function<Picture()>& paint);
SpritePtr solid();
// Corners rounded with `radius` reference pixels (clamped to half the rect's short side).
SpritePtr roundedRect(float radius);
SpritePtr circle();
// A ring whose band is `thickness` of the sprite's width.
SpritePtr ring(float thickness = 0.15f);
SpritePtr coin();
SpritePtr magnet();
SpritePtr shield();
SpritePtr star();
SpritePtr pause();
SpritePtr play();
SpritePtr home();
SpritePtr restart();
SpritePtr lock();
SpritePtr videoCamera();
SpritePtr gear();
SpritePtr speaker();
SpritePtr speakerOff();
SpritePtr bag();
SpritePtr person();
SpritePtr chest();
SpritePtr calendar();
SpritePtr list();
SpritePtr cross();
SpritePtr arrowLeft();
SpritePtr arrowRight();
SpritePtr check();
SpritePtr power();
SpritePtr gift();
}  // namespace sprites

}  // namespace engine::ui
