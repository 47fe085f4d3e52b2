/*
 * Paints the pictures from signed distance functions, which are negative inside a shape, zero on
 * its edge and positive outside. Small functions give the distance to circles, boxes, segments and
 * polygons, and unite, cut and overlap combine them. Painter turns the distance at a pixel's
 * centre into coverage and lays the colour over what is already there, so later fills cover
 * earlier ones. Shapes use units of half the picture's width with y up, while picture rows run
 * downwards.
 */
#include "engine/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "engine/core/Math.h"

namespace engine::ui::shapes {
namespace {

using Distance = std::function<float(Vec2)>;

// Distance functions, negative inside.
float circleAt(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// Outside, the positive parts of q give the distance to the nearest side or corner: q = (3, 4) is
// 5 away. Inside, both are negative and the larger one is the depth.
float boxAt(Vec2 p, Vec2 c, Vec2 half) {
    const Vec2 q = glm::abs(p - c) - half;
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
}

// The box shrinks by r and then grows back by r, so its outer size stays the same. r must not
// exceed the smaller half side; equal to it, the ends become half circles.
float roundBoxAt(Vec2 p, Vec2 c, Vec2 half, float r) { return boxAt(p, c, half - Vec2(r)) - r; }

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    // The clamp holds the nearest point between the ends, which is what rounds the ends of a
    // stroke. The ends must differ, because the squared length is the divisor.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Any simple polygon: distance to the nearest edge, inside by the even-odd rule.
float polygonAt(Vec2 p, std::initializer_list<Vec2> points) {
    const Vec2* v = points.begin();
    const size_t n = points.size();
    float d = 1e9f;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is covered too.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        d = std::min(d, segmentDistance(p, v[j], v[i]));
        // Counts edges crossed by a ray to the right of p. Only an edge with its ends on different
        // sides of p.y reaches the division, so a horizontal edge never divides by zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

// The combined sign is right in all three helpers, but the size can fall short of the true
// distance near a seam.
float unite(float a, float b) { return std::min(a, b); }
// Keeps the part of a that lies outside b; the order of the arguments matters.
float cut(float a, float b) { return std::max(a, -b); }
float overlap(float a, float b) { return std::max(a, b); }

// Owns one RGBA picture, transparent at first, and draws shapes onto it in call order until take()
// hands it over.
class Painter {
public:
    Painter(int width, int height) : picture_{width, height, std::vector<std::uint8_t>(size_t(width) * height * 4, 0)} {}

    // Distances are in units of half the picture's width, so [-1, 1] spans it.
    void fill(const Distance& distance, const Vec4& color) { fill(distance, color, Vec2(-1e9f), Vec2(1e9f)); }

    // The same, for a shape known to lie within [low, high] (shape units): pixels outside
    // are left as they are without asking the distance.
    void fill(const Distance& distance, const Vec4& color, Vec2 low, Vec2 high) {
        // Pixels per shape unit. The width sets it for both axes, so shapes keep their proportions
        // in a picture that is not square.
        const float half = 0.5f * static_cast<float>(picture_.width);
        // Clamped first: the picture spans at most [-4, 4] shape units either way.
        const auto column = [&](float u) { return static_cast<int>(std::floor((std::clamp(u, -4.0f, 4.0f) + 1.0f) * half)); };
        // Rows count down from the top while v points up, so high.y gives the first row and low.y
        // the last.
        const auto row = [&](float v) {
            return static_cast<int>(std::floor(picture_.height * 0.5f - std::clamp(v, -4.0f, 4.0f) * half));
        };
        // One pixel of margin: a pixel whose centre is within half a pixel of the edge gets ink.
        const int x0 = std::max(column(low.x) - 1, 0), x1 = std::min(column(high.x) + 1, picture_.width - 1);
        const int y0 = std::max(row(high.y) - 1, 0), y1 = std::min(row(low.y) + 1, picture_.height - 1);
        // Converted once per fill, so fully covered pixels need no blending arithmetic.
        const Solid solid = solidOf(color);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Adding 0.5 takes the pixel's centre; for a width of 66, column 0 lies at 0.5 /
                // 33 - 1, about -0.985.
                const Vec2 p((x + 0.5f) / half - 1.0f, (picture_.height * 0.5f - (y + 0.5f)) / half);
                // Distance times half is in pixels, so the edge fades over one pixel: a centre on
                // the edge gets 0.5, and one a third of a pixel outside about 0.17.
                const float coverage = std::clamp(0.5f - distance(p) * half, 0.0f, 1.0f);
                if (coverage >= 1.0f && solid.opaque)
                    std::copy(solid.bytes, solid.bytes + 4, &picture_.rgba[(size_t(y) * picture_.width + x) * 4]);
                else if (coverage > 0.0f)
                    blend(x, y, color, coverage);
            }
    }

    // Moves the picture out, so this must be the last call on a Painter.
    Picture take() { return std::move(picture_); }

private:
    // An opaque colour fully covering a pixel replaces it: the bytes "over" would give.
    struct Solid {
        bool opaque = false;
        std::uint8_t bytes[4]{};
    };

    static std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

    static Solid solidOf(const Vec4& color) {
        Solid s;
        s.opaque = color.a >= 1.0f;
        // Alpha is always 255 here, which holds because the bytes are used only when the colour is
        // opaque.
        for (int i = 0; i < 4; ++i) s.bytes[i] = toByte(i < 3 ? color[i] : 1.0f);
        return s;
    }

    // Straight-alpha "over".
    void blend(int x, int y, const Vec4& color, float coverage) {
        std::uint8_t* px = &picture_.rgba[(size_t(y) * picture_.width + x) * 4];
        const Vec4 dst = Vec4(px[0], px[1], px[2], px[3]) / 255.0f;
        const float a = color.a * coverage;
        const float outA = a + dst.a * (1.0f - a);
        // The colours are weighted by alpha and divided by the result's alpha. White at half
        // coverage over a transparent pixel therefore stays pure white with alpha 128, without a
        // dark fringe. With no alpha at all the division is skipped.
        const Vec3 rgb = outA > 0.0f ? (Vec3(color) * a + Vec3(dst) * dst.a * (1.0f - a)) / outA : Vec3(0.0f);
        const Vec4 out(rgb, outA);
        for (int i = 0; i < 4; ++i) px[i] = toByte(out[i]);
    }

    Picture picture_;
};

const Vec4 kWhite{1.0f};
const Vec4 kShade{0.82f, 0.82f, 0.85f, 1.0f};

// Painted in white, so the picture carries only the shape and can take a colour when drawn.
Picture icon(const Distance& shape) {
    Painter p(kIconSize, kIconSize);
    p.fill(shape, kWhite);
    return p.take();
}

// Degrees run anticlockwise from the positive x axis, so 90 is the top.
Vec2 onCircle(float degrees, float r) {
    const float a = glm::radians(degrees);
    return {std::cos(a) * r, std::sin(a) * r};
}

}  // namespace

Picture roundedRect(int border) {
    // Two texels remain between the corners as the part that can stretch.
    const int size = 2 * border + 2;
    Painter p(size, size);
    // Distances in units of half the width: the corner radius is border / (size / 2).
    const float r = static_cast<float>(border) / (0.5f * size);
    p.fill([r](Vec2 q) { return roundBoxAt(q, Vec2(0.0f), Vec2(1.0f), r); }, kWhite);
    return p.take();
}

Picture strokeTile(const std::vector<Stroke>& strokes, float penRadius, const Vec4& tile, const Vec4& ink) {
    Painter p(kIconSize, kIconSize);
    p.fill([](Vec2 q) { return roundBoxAt(q, Vec2(0.0f), Vec2(0.97f), 0.28f); }, tile);
    // Starts inverted so that the first stroke sets both corners. Without strokes it stays
    // inverted, the fill visits no pixel and only the tile is left.
    Vec2 low(1e9f), high(-1e9f);
    for (const Stroke& s : strokes) {
        low = glm::min(low, glm::min(s.from, s.to));
        high = glm::max(high, glm::max(s.from, s.to));
    }
    p.fill(
        [&](Vec2 q) {
            // The strokes form one shape, so translucent ink does not darken where they cross.
            float d = 1e9f;
            for (const Stroke& s : strokes) d = std::min(d, segmentDistance(q, s.from, s.to));
            return d - penRadius;
        },
        ink, low - Vec2(penRadius), high + Vec2(penRadius));
    return p.take();
}

Picture circle() {
    // One pixel is 2 / kIconSize units; staying that far inside leaves room for the soft edge.
    return icon([](Vec2 q) { return circleAt(q, Vec2(0.0f), 1.0f - 2.0f / kIconSize); });
}

Picture ring(float thickness) {
    // The picture is 2 units wide, so half the band in units equals the thickness as a share of
    // the width: 0.15 gives a band of 0.3 units.
    const float half = std::clamp(thickness, 0.01f, 0.5f);
    // Puts the outer edge where circle() has its own, whatever the thickness.
    const float mid = 1.0f - 2.0f / kIconSize - half;
    return icon([=](Vec2 q) { return std::abs(glm::length(q) - mid) - half; });
}

Picture coin() {
    Painter p(kIconSize, kIconSize);
    // Painted from the back: the dark rim, the lighter face, then the bar in the middle.
    p.fill([](Vec2 q) { return circleAt(q, Vec2(0.0f), 0.97f); }, {0.80f, 0.52f, 0.08f, 1.0f});
    p.fill([](Vec2 q) { return circleAt(q, Vec2(0.0f), 0.76f); }, {1.00f, 0.80f, 0.18f, 1.0f});
    p.fill([](Vec2 q) { return roundBoxAt(q, Vec2(0.0f), {0.13f, 0.46f}, 0.12f); }, {0.86f, 0.58f, 0.10f, 1.0f});
    return p.take();
}

Picture magnet() {
    const Distance arms = [](Vec2 q) {
        return unite(boxAt(q, {-0.55f, 0.35f}, {0.22f, 0.38f}), boxAt(q, {0.55f, 0.35f}, {0.22f, 0.38f}));
    };
    const Distance body = [arms](Vec2 q) {
        // The band runs from radius 0.33 to 0.77, the same x range as the arms, so the bend meets
        // them flush. Overlapping with q.y keeps its lower half, and the arms reach 0.03 below
        // zero to hide the joint.
        const float band = std::max(glm::length(q - Vec2(0.0f, 0.0f)) - 0.77f, 0.33f - glm::length(q));
        return unite(overlap(band, q.y), arms(q));
    };
    Painter p(kIconSize, kIconSize);
    p.fill(body, {0.90f, 0.16f, 0.14f, 1.0f});
    // Repaints the arms above y = 0.42 as pale tips, so it must follow the body.
    p.fill([arms](Vec2 q) { return overlap(arms(q), 0.42f - q.y); }, {0.88f, 0.90f, 0.94f, 1.0f});
    return p.take();
}

Picture shield() {
    const auto outline = [](Vec2 q, float s) {
        // Dividing the point by s scales the outline, and multiplying the result by s makes it a
        // true distance again, so the edge stays one pixel soft at both sizes.
        return polygonAt(q / s, {{0.0f, 0.92f}, {0.78f, 0.64f}, {0.74f, 0.0f}, {0.46f, -0.52f},
                                 {0.0f, -0.94f}, {-0.46f, -0.52f}, {-0.74f, 0.0f}, {-0.78f, 0.64f}}) * s;
    };
    Painter p(kIconSize, kIconSize);
    p.fill([&](Vec2 q) { return outline(q, 1.0f); }, kWhite);
    p.fill([&](Vec2 q) { return outline(q, 0.72f); }, kShade);
    return p.take();
}

Picture star() {
    return icon([](Vec2 q) {
        const float o = 0.97f, i = 0.42f;
        // Outer and inner points alternate every 36 degrees. The star reaches 0.97 up but only
        // about 0.78 down, so it is moved down a little to look centred.
        return polygonAt(q - Vec2(0.0f, -0.06f),
                         {onCircle(90, o), onCircle(126, i), onCircle(162, o), onCircle(198, i), onCircle(234, o),
                          onCircle(270, i), onCircle(306, o), onCircle(342, i), onCircle(18, o), onCircle(54, i)});
    });
}

Picture pause() {
    return icon([](Vec2 q) {
        return unite(roundBoxAt(q, {-0.34f, 0.0f}, {0.18f, 0.72f}, 0.07f),
                     roundBoxAt(q, {0.34f, 0.0f}, {0.18f, 0.72f}, 0.07f));
    });
}

Picture play() {
    // Subtracting 0.06 grows the triangle by that much on each side and rounds its corners.
    return icon([](Vec2 q) { return polygonAt(q, {{-0.5f, 0.72f}, {0.78f, 0.0f}, {-0.5f, -0.72f}}) - 0.06f; });
}

Picture home() {
    return icon([](Vec2 q) {
        const float roof = polygonAt(q, {{0.0f, 0.9f}, {0.95f, 0.02f}, {-0.95f, 0.02f}});
        const float walls = boxAt(q, {0.0f, -0.38f}, {0.62f, 0.46f});
        // The door reaches y = -0.86, just below the walls' end at -0.84, so it is open at the
        // bottom. The walls run 0.06 up into the roof to leave no seam.
        return cut(unite(roof, walls), boxAt(q, {0.0f, -0.56f}, {0.17f, 0.3f}));
    });
}

Picture restart() {
    return icon([](Vec2 q) {
        // A ring open at the upper right, ending in an arrow head pointing clockwise.
        const float band = std::abs(glm::length(q) - 0.6f) - 0.14f;
        // A wedge from 5 to 80 degrees; its far side stays beyond the ring's outer radius of 0.74,
        // so it cuts right through the band.
        const float gap = polygonAt(q, {{0.0f, 0.0f}, onCircle(5, 1.5f), onCircle(80, 1.5f)});
        const Vec2 end = onCircle(80, 0.6f);
        const Vec2 radial = glm::normalize(end);
        // The radial direction turned a quarter clockwise, which is where the arrow points.
        const Vec2 along{radial.y, -radial.x};
        const float head = polygonAt(q, {end + radial * 0.33f, end + along * 0.36f, end - radial * 0.33f});
        // The head is added after the cut, because it lies in the gap and would be removed with
        // it.
        return unite(cut(band, gap), head);
    });
}

Picture lock() {
    return icon([](Vec2 q) {
        const float body = roundBoxAt(q, {0.0f, -0.3f}, {0.66f, 0.52f}, 0.1f);
        // The ring is kept above y = 0.1, which is below the body's top at 0.22, so its legs end
        // hidden inside the body.
        const float shackle = overlap(std::abs(glm::length(q - Vec2(0.0f, 0.28f)) - 0.38f) - 0.12f, 0.1f - q.y);
        const float keyhole = unite(circleAt(q, {0.0f, -0.2f}, 0.13f), boxAt(q, {0.0f, -0.42f}, {0.05f, 0.2f}));
        return cut(unite(body, shackle), keyhole);
    });
}

Picture videoCamera() {
    return icon([](Vec2 q) {
        const float body = roundBoxAt(q, {-0.2f, 0.0f}, {0.58f, 0.44f}, 0.12f);
        // The tip at x = 0.3 lies inside the body, which ends at 0.38, so the two join.
        const float lens = polygonAt(q, {{0.3f, 0.0f}, {0.92f, 0.42f}, {0.92f, -0.42f}});
        return unite(body, lens);
    });
}

Picture gear() {
    return icon([](Vec2 q) {
        // Eight teeth around a wheel with a hole.
        const float angle = std::atan2(q.y, q.x);
        const float r = glm::length(q);
        // The cosine peaks eight times per turn, and the threshold makes a tooth slightly narrower
        // than the space beside it. The radius jumps there, so the sides of the teeth are hard
        // while the rims are smooth.
        const float tooth = std::cos(angle * 8.0f) > 0.2f ? 0.9f : 0.7f;
        return cut(r - tooth, circleAt(q, Vec2(0.0f), 0.3f));
    });
}

namespace {
float speakerBody(Vec2 q) {
    // The box overlaps the cone by 0.1, from x = -0.5 to -0.4.
    return unite(boxAt(q, {-0.6f, 0.0f}, {0.2f, 0.26f}), polygonAt(q, {{-0.5f, 0.26f}, {0.05f, 0.7f}, {0.05f, -0.7f}, {-0.5f, -0.26f}}));
}
float arcBand(Vec2 q, float radius) {
    // A band of 0.14 around the cone's mouth, kept within 0.8 radians, about 46 degrees, above and
    // below the x axis. That limit is an angle and not a length, so the ends fade differently from
    // the sides.
    return overlap(std::abs(glm::length(q - Vec2(0.05f, 0.0f)) - radius) - 0.07f,
                   std::abs(std::atan2(q.y, q.x - 0.05f)) - 0.8f);
}
}  // namespace

Picture speaker() {
    return icon([](Vec2 q) { return unite(speakerBody(q), unite(arcBand(q, 0.38f), arcBand(q, 0.68f))); });
}

Picture speakerOff() {
    return icon([](Vec2 q) {
        // Two crossing strokes to the right of the cone, thickened by 0.08 with round ends.
        const float x = unite(segmentDistance(q, {0.32f, 0.32f}, {0.86f, -0.32f}),
                              segmentDistance(q, {0.32f, -0.32f}, {0.86f, 0.32f})) - 0.08f;
        return unite(speakerBody(q), x);
    });
}

Picture bag() {
    return icon([](Vec2 q) {
        const float body = roundBoxAt(q, {0.0f, -0.25f}, {0.72f, 0.6f}, 0.14f);
        const float handle = overlap(std::abs(glm::length(q - Vec2(0.0f, 0.35f)) - 0.32f) - 0.08f, 0.35f - q.y + 0.2f);
        return unite(body, handle);
    });
}

Picture person() {
    return icon([](Vec2 q) {
        const float head = circleAt(q, {0.0f, 0.45f}, 0.3f);
        const float body = overlap(circleAt(q, {0.0f, -0.62f}, 0.68f), -0.8f - q.y + 0.0f * q.x);
        // The shoulders are a large circle trimmed flat at y = 0.05 and y = -0.8. The head ends at
        // 0.15, which leaves a gap of 0.1 between them.
        return unite(head, overlap(body, q.y - 0.05f));
    });
}

Picture chest() {
    Painter p(kIconSize, kIconSize);
    const Vec4 wood{0.72f, 0.42f, 0.18f, 1.0f}, band{1.0f, 0.80f, 0.18f, 1.0f};
    p.fill([](Vec2 q) { return roundBoxAt(q, {0.0f, -0.25f}, {0.85f, 0.5f}, 0.08f); }, wood);
    // The lid is kept above y = -0.02 and overlaps the box below it in the same colour, so the two
    // read as one body.
    p.fill([](Vec2 q) { return overlap(roundBoxAt(q, {0.0f, 0.2f}, {0.85f, 0.55f}, 0.45f), -0.02f - q.y + 0.0f); }, wood);
    // The band covers the join between box and lid, and the clasp is painted over it last.
    p.fill([](Vec2 q) { return boxAt(q, {0.0f, 0.0f}, {0.85f, 0.06f}); }, band);
    p.fill([](Vec2 q) { return roundBoxAt(q, {0.0f, -0.05f}, {0.13f, 0.2f}, 0.05f); }, band);
    return p.take();
}

Picture calendar() {
    return icon([](Vec2 q) {
        const float page = roundBoxAt(q, {0.0f, -0.1f}, {0.78f, 0.72f}, 0.12f);
        const float window = boxAt(q, {0.0f, -0.26f}, {0.62f, 0.42f});
        const float day = roundBoxAt(q, {-0.22f, -0.18f}, {0.16f, 0.14f}, 0.04f);
        const float rings = unite(roundBoxAt(q, {-0.38f, 0.7f}, {0.08f, 0.2f}, 0.06f),
                                  roundBoxAt(q, {0.38f, 0.7f}, {0.08f, 0.2f}, 0.06f));
        // The day mark goes in after the window is cut, or the cut would remove it. The rings show
        // only where they rise above the page's top at 0.62.
        return unite(unite(cut(page, window), day), rings);
    });
}

Picture list() {
    return icon([](Vec2 q) {
        // A distance far beyond the picture, so the first unite simply takes the dot.
        float d = 1e9f;
        for (float y : {0.5f, 0.0f, -0.5f}) {
            d = unite(d, circleAt(q, {-0.62f, y}, 0.14f));
            // The corner radius equals half the bar's height, so the bar has round ends.
            d = unite(d, roundBoxAt(q, {0.18f, y}, {0.56f, 0.1f}, 0.1f));
        }
        return d;
    });
}

Picture cross() {
    return icon([](Vec2 q) {
        return unite(segmentDistance(q, {-0.55f, -0.55f}, {0.55f, 0.55f}), segmentDistance(q, {-0.55f, 0.55f}, {0.55f, -0.55f})) -
               0.15f;
    });
}

Picture arrowLeft() {
    return icon([](Vec2 q) {
        // The strokes share the point at the left, and the common radius of 0.16 rounds the joint;
        // arrowRight mirrors these numbers in x.
        return unite(segmentDistance(q, {0.3f, 0.62f}, {-0.32f, 0.0f}), segmentDistance(q, {-0.32f, 0.0f}, {0.3f, -0.62f})) -
               0.16f;
    });
}

Picture arrowRight() {
    return icon([](Vec2 q) {
        return unite(segmentDistance(q, {-0.3f, 0.62f}, {0.32f, 0.0f}), segmentDistance(q, {0.32f, 0.0f}, {-0.3f, -0.62f})) -
               0.16f;
    });
}

Picture check() {
    return icon([](Vec2 q) {
        // A short stroke down and a long one up share the low point, so the corner is closed and
        // rounded.
        return unite(segmentDistance(q, {-0.6f, 0.02f}, {-0.18f, -0.45f}), segmentDistance(q, {-0.18f, -0.45f}, {0.62f, 0.5f})) -
               0.14f;
    });
}

Picture power() {
    return icon([](Vec2 q) {
        // With x and y swapped, atan2 measures from twelve o'clock. The ring is kept beyond 0.55
        // radians, about 32 degrees, on either side, which opens it at the top for the bar.
        const float ring = overlap(std::abs(glm::length(q) - 0.62f) - 0.12f,
                                   -(std::abs(std::atan2(q.x, q.y)) - 0.55f));
        return unite(ring, roundBoxAt(q, {0.0f, 0.35f}, {0.12f, 0.48f}, 0.12f));
    });
}

Picture gift() {
    return icon([](Vec2 q) {
        // The slits in box and lid have the same width and centre, so they line up as one
        // ribbon-like gap.
        const float box = cut(roundBoxAt(q, {0.0f, -0.3f}, {0.7f, 0.5f}, 0.08f), boxAt(q, {0.0f, -0.3f}, {0.08f, 0.6f}));
        const float lid = cut(roundBoxAt(q, {0.0f, 0.3f}, {0.8f, 0.16f}, 0.06f), boxAt(q, {0.0f, 0.3f}, {0.08f, 0.3f}));
        const float bow = unite(circleAt(q, {-0.22f, 0.62f}, 0.18f), circleAt(q, {0.22f, 0.62f}, 0.18f));
        // The small circle trims only the inner sides of the bow's loops; cutting it before the
        // unite leaves the lid untouched.
        return unite(unite(box, lid), cut(bow, circleAt(q, {0.0f, 0.62f}, 0.06f)));
    });
}

}  // namespace engine::ui::shapes
