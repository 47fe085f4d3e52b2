/*
 * Paints each picture the first time it is asked for, packs it into the atlas and hands out shared
 * immutable sprites. An accessor looks in its own function-local static cache; on a miss it runs
 * the painter, and the finished sprite stays cached for the rest of the program. The plain colour
 * sprite and the rounded rectangle share one atlas region across their uses, while icons, rings
 * and custom paintings each pack their own. Nothing is ever evicted, so the set of distinct keys
 * decides how much atlas space is used.
 */
#include "engine/ui/Sprite.h"

#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/ui/SpriteShapes.h"

namespace engine::ui {
namespace {

constexpr int kSliceBorder = 32;  // texels of the rounded rectangle's corner

// Returns an empty region when the picture finds no room. The caller still builds and caches its
// sprite around that, so the error is logged once per picture and packing is not tried again.
AtlasRegion pack(const Picture& picture) {
    const AtlasRegion region = packPicture(picture.width, picture.height, picture.rgba.data());
    if (region.texture) return region;
    log::error("ui: sprite picture " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
               " does not fit an atlas page");
    return {};
}

// With the default border of 0 the sprite is not sliced and stretches as a whole.
SpritePtr make(std::string name, const Picture& picture, float border = 0.0f, float borderSize = 0.0f) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->region = pack(picture);
    sprite->pixels = {picture.width, picture.height};
    sprite->border = border;
    sprite->borderSize = borderSize;
    return sprite;
}

Picture whiteBlock() {
    // 4 * 4 texels of four channels make 64 bytes, all 255: opaque white.
    return {4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255)};
}

// Sprites that differ by a parameter share their picture.
SpritePtr variant(std::map<float, SpritePtr>& cache, float key, const std::function<SpritePtr()>& build) {
    // operator[] adds a null slot for a new key, which the test below then fills. Map nodes never
    // move, so the reference stays valid while build runs.
    auto& slot = cache[key];
    if (!slot) slot = build();
    return slot;
}

// One shared sprite per built-in icon, painted at first use.
SpritePtr icon(const std::string& name, Picture (*paint)()) {
    static std::map<std::string, SpritePtr> cache;
    auto& slot = cache[name];
    if (!slot) slot = make(name, paint());
    return slot;
}

// A single opaque white texel region: plain colour quads sample it.
AtlasRegion whiteRegion() {
    static const AtlasRegion region = [] {
        AtlasRegion block = pack(whiteBlock());
        // Sample the block's centre only, so filtering never reaches its transparent edge.
        const Vec2 centre = (block.uvMin + block.uvMax) * 0.5f;
        // Both corners become one point, so every corner of a quad samples the same spot, two
        // texels in from each side of the block.
        block.uvMin = block.uvMax = centre;
        return block;
    }();
    return region;
}

}  // namespace

namespace sprites {

// The key alone identifies the picture: a later call with the same key and another painter gets
// the first picture back.
SpritePtr painted(const std::string& key, const std::function<Picture()>& paint) {
    static std::map<std::string, SpritePtr> cache;
    auto& slot = cache[key];
    if (!slot) slot = make(key, paint());
    return slot;
}

SpritePtr solid() {
    static const SpritePtr sprite = [] {
        auto s = std::make_shared<Sprite>();
        s->name = "solid";
        s->region = whiteRegion();
        s->pixels = {1, 1};
        return s;
    }();
    return sprite;
}

SpritePtr roundedRect(float radius) {
    static const Picture picture = shapes::roundedRect(kSliceBorder);
    static const AtlasRegion region = pack(picture);
    static std::map<float, SpritePtr> cache;
    return variant(cache, radius, [&] {
        auto s = std::make_shared<Sprite>();
        s->name = "roundedRect";
        s->region = region;
        s->pixels = {picture.width, picture.height};
        s->border = kSliceBorder;
        // The same 32 texel corner serves every radius: 12 draws it over 12 reference pixels, 40
        // over 40. A negative radius counts as 0.
        s->borderSize = std::max(radius, 0.0f);
        return s;
    });
}

SpritePtr ring(float thickness) {
    static std::map<float, SpritePtr> cache;
    // Unlike the rounded rectangle, each thickness paints and packs a picture of its own, so
    // animating it would fill the atlas.
    return variant(cache, thickness, [&] { return make("ring", shapes::ring(thickness)); });
}

SpritePtr circle() { return icon("circle", shapes::circle); }
SpritePtr coin() { return icon("coin", shapes::coin); }
SpritePtr magnet() { return icon("magnet", shapes::magnet); }
SpritePtr shield() { return icon("shield", shapes::shield); }
SpritePtr star() { return icon("star", shapes::star); }
SpritePtr pause() { return icon("pause", shapes::pause); }
SpritePtr play() { return icon("play", shapes::play); }
SpritePtr home() { return icon("home", shapes::home); }
SpritePtr restart() { return icon("restart", shapes::restart); }
SpritePtr lock() { return icon("lock", shapes::lock); }
SpritePtr videoCamera() { return icon("videoCamera", shapes::videoCamera); }
SpritePtr gear() { return icon("gear", shapes::gear); }
SpritePtr speaker() { return icon("speaker", shapes::speaker); }
SpritePtr speakerOff() { return icon("speakerOff", shapes::speakerOff); }
SpritePtr bag() { return icon("bag", shapes::bag); }
SpritePtr person() { return icon("person", shapes::person); }
SpritePtr chest() { return icon("chest", shapes::chest); }
SpritePtr calendar() { return icon("calendar", shapes::calendar); }
SpritePtr list() { return icon("list", shapes::list); }
SpritePtr cross() { return icon("cross", shapes::cross); }
SpritePtr arrowLeft() { return icon("arrowLeft", shapes::arrowLeft); }
SpritePtr arrowRight() { return icon("arrowRight", shapes::arrowRight); }
SpritePtr check() { return icon("check", shapes::check); }
SpritePtr power() { return icon("power", shapes::power); }
SpritePtr gift() { return icon("gift", shapes::gift); }

}  // namespace sprites
}  // namespace engine::ui
