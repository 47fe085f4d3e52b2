#pragma once
// Small pictures the progression popups share, painted in code: the tick of a done step
// and the cross of a close button.
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteShapes.h"

namespace content {

inline engine::ui::SpritePtr tickSprite() {
    return engine::ui::sprites::painted("tick", [] {
        return engine::ui::shapes::strokeTile({{{-0.45f, 0.02f}, {-0.12f, -0.34f}}, {{-0.12f, -0.34f}, {0.5f, 0.4f}}},
                                              0.12f, {0.27f, 0.76f, 0.33f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    });
}

inline engine::ui::SpritePtr crossSprite() {
    return engine::ui::sprites::painted("cross", [] {
        return engine::ui::shapes::strokeTile({{{-0.4f, -0.4f}, {0.4f, 0.4f}}, {{-0.4f, 0.4f}, {0.4f, -0.4f}}}, 0.11f,
                                              {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    });
}

}  // namespace content
