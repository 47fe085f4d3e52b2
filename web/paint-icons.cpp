// Paints the page's app icons (web/icon-192.png, web/icon-512.png) with the game's own
// sprite painter: the coin on a rounded tile of the page's theme colour. Run by hand after
// changing the look; the PNGs are committed.
//   g++ -std=c++20 -O2 -I. -I/usr/include/stb web/paint-icons.cpp -o /tmp/paint-icons && /tmp/paint-icons web
#include "engine/ui/SpriteShapes.cpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <string>

namespace {

engine::ui::Picture appIcon(int size) {
    using namespace engine;
    using namespace engine::ui::shapes;
    Painter p(size, size);
    p.fill([](Vec2 q) { return roundBoxAt(q, Vec2(0.0f), {1.0f, 1.0f}, 0.36f); }, {0.07f, 0.20f, 0.29f, 1.0f});
    const float s = 0.62f;  // the coin's share of the tile
    p.fill([s](Vec2 q) { return circleAt(q, Vec2(0.0f), 0.97f * s); }, {0.80f, 0.52f, 0.08f, 1.0f});
    p.fill([s](Vec2 q) { return circleAt(q, Vec2(0.0f), 0.76f * s); }, {1.00f, 0.80f, 0.18f, 1.0f});
    p.fill([s](Vec2 q) { return roundBoxAt(q, Vec2(0.0f), Vec2(0.13f, 0.46f) * s, 0.12f * s); }, {0.86f, 0.58f, 0.10f, 1.0f});
    return p.take();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    for (int size : {192, 512}) {
        const engine::ui::Picture icon = appIcon(size);
        const std::string path = dir + "/icon-" + std::to_string(size) + ".png";
        if (!stbi_write_png(path.c_str(), size, size, 4, icon.rgba.data(), size * 4)) {
            std::fprintf(stderr, "paint-icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
