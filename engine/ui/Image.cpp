/*
 * Turns a sprite into convex polygons, cut down to the filled part, and adds them to the draw
 * list. populate() fits the rect to the sprite's aspect, pieces() splits it into textured quads,
 * fillRegions() describes the filled area as sets of half-planes, and clip() cuts each quad by
 * each set. Geometry stays in local units until toScreen(), and uv is interpolated along with
 * position, so a cut hides part of the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/ui/DrawList.h"

namespace engine::ui {
namespace {

struct Corner {
    Vec2 position;  // local units
    Vec2 uv;
};
using Polygon = std::vector<Corner>;

// Keeps the part of a convex polygon where dot(normal, p) <= limit.
Polygon clip(const Polygon& in, Vec2 normal, float limit) {
    Polygon out;
    for (size_t i = 0; i < in.size(); ++i) {
        const Corner& a = in[i];
        const Corner& b = in[(i + 1) % in.size()];
        const float da = glm::dot(normal, a.position) - limit;
        const float db = glm::dot(normal, b.position) - limit;
        if (da <= 0.0f) out.push_back(a);
        // Strict on both sides: a corner exactly on the line was already kept above, so its edges
        // must not add it again.
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) {
            // da = -3 and db = 1 give t = 0.75, three quarters of the way from a to b.
            const float t = da / (da - db);
            out.push_back({glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t)});
        }
    }
    return out;
}

struct HalfPlane {
    Vec2 normal;
    float limit;
};

// A sprite's quads: one, or nine for a sliced sprite so its corners keep their size.
std::vector<Polygon> pieces(const Rect& r, const Sprite& sprite) {
    const Vec2 u0 = sprite.region.uvMin, u1 = sprite.region.uvMax;
    // Unsliced, the outer columns and rows have no extent and the loop below skips them, which
    // leaves the middle cell as the single quad.
    std::array<float, 4> xs{r.min.x, r.min.x, r.max.x, r.max.x}, ys{r.min.y, r.min.y, r.max.y, r.max.y};
    std::array<float, 4> us{u0.x, u0.x, u1.x, u1.x}, vs{u1.y, u1.y, u0.y, u0.y};  // ys bottom up, v top down
    if (sprite.sliced()) {
        // Opposite borders may meet but not overlap: a border of 20 in a rect 30 high shrinks to
        // 15, and the middle row vanishes.
        const float b = std::min({sprite.borderSize, r.size().x * 0.5f, r.size().y * 0.5f});
        // A border of 8 in a picture 32 pixels wide takes a quarter of the uv span, however far b
        // has shrunk.
        const Vec2 uvBorder = (u1 - u0) * sprite.border / Vec2(sprite.pixels);
        xs = {r.min.x, r.min.x + b, r.max.x - b, r.max.x};
        ys = {r.min.y, r.min.y + b, r.max.y - b, r.max.y};
        us = {u0.x, u0.x + uvBorder.x, u1.x - uvBorder.x, u1.x};
        vs = {u1.y, u1.y - uvBorder.y, u0.y + uvBorder.y, u0.y};
    }
    std::vector<Polygon> out;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            out.push_back({{{xs[i], ys[j]}, {us[i], vs[j]}},
                           {{xs[i + 1], ys[j]}, {us[i + 1], vs[j]}},
                           {{xs[i + 1], ys[j + 1]}, {us[i + 1], vs[j + 1]}},
                           {{xs[i], ys[j + 1]}, {us[i], vs[j + 1]}}});
        }
    return out;
}

// Radial fill, clockwise from twelve o'clock: each quarter around the centre is either
// whole, empty, or cut by the ray at the filled angle, which keeps every piece convex.
std::vector<std::vector<HalfPlane>> radialRegions(const Rect& r, float amount) {
    const Vec2 c = r.center();
    const float angle = amount * 2.0f * glm::pi<float>();
    const Vec2 ray{std::sin(angle), std::cos(angle)};
    // The normal is the ray turned a quarter clockwise, so the side kept is the one the ray has
    // already swept.
    const HalfPlane behindRay{{ray.y, -ray.x}, glm::dot(Vec2(ray.y, -ray.x), c)};
    // Quarters in clockwise order from the top: upper right, lower right, lower left, upper left.
    const std::array<Vec2, 4> sides{Vec2(1, 1), Vec2(1, -1), Vec2(-1, -1), Vec2(-1, 1)};
    std::vector<std::vector<HalfPlane>> regions;
    for (int q = 0; q < 4; ++q) {
        const float start = q * 0.25f, end = start + 0.25f;
        // An amount of 0.6 keeps the first two quarters whole, cuts the third (0.5 to 0.75) by the
        // ray and stops before the fourth.
        if (amount <= start) break;
        // Normals point away from the quarter: the upper right one keeps x >= c.x and y >= c.y.
        std::vector<HalfPlane> planes{{{-sides[q].x, 0.0f}, -sides[q].x * c.x}, {{0.0f, -sides[q].y}, -sides[q].y * c.y}};
        if (amount < end) planes.push_back(behindRay);
        regions.push_back(std::move(planes));
    }
    return regions;
}

std::vector<std::vector<HalfPlane>> fillRegions(const Rect& r, FillMethod method, float amount) {
    // One region without planes means nothing is cut; a list without regions would draw nothing.
    if (amount >= 1.0f || method == FillMethod::None) return {{}};
    if (method == FillMethod::Horizontal) return {{{{1.0f, 0.0f}, r.min.x + amount * r.size().x}}};
    return radialRegions(r, amount);
}

}  // namespace

Rect Image::drawnRect(const Rect& rect, Vec2 scale) const {
    if (!preserveAspect || !sprite || rect.empty() || scale.x == 0.0f || scale.y == 0.0f) return rect;
    const Vec2 size = rect.size();
    // With scale (2, 1) a square sprite needs a local aspect of 0.5 to look square on screen.
    const float aspect = sprite->aspect() * std::abs(scale.y / scale.x);  // in local units
    // A 200 x 100 rect with aspect 1 gives 100 x 100, centred below.
    const Vec2 fit = size.x / size.y > aspect ? Vec2(size.y * aspect, size.y) : Vec2(size.x, size.x / aspect);
    const Vec2 min = rect.center() - fit * 0.5f;
    return {min, min + fit};
}

void Image::populate(DrawList& list, const Placement& placement) const {
    const float amount = fillMethod == FillMethod::None ? 1.0f : std::clamp(fillAmount, 0.0f, 1.0f);
    const Rect rect = drawnRect(placement.rect, placement.scale);
    if (amount <= 0.0f || rect.empty()) return;
    const Sprite& shown = sprite ? *sprite : *sprites::solid();
    const Vec4 c = drawColor();
    const auto regions = fillRegions(rect, fillMethod, amount);
    std::vector<UiVertex> corners;
    for (const Polygon& piece : pieces(rect, shown))
        for (const auto& region : regions) {
            Polygon shape = piece;
            for (const HalfPlane& h : region) shape = clip(shape, h.normal, h.limit);
            corners.clear();
            for (const Corner& k : shape) corners.push_back({placement.toScreen(k.position), k.uv, c});
            list.addPolygon(shown.region.texture, corners);
        }
}

}  // namespace engine::ui
