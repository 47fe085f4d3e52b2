/*
 * Builds the fixed parts of the road as children of a given root, in that root's own frame. Slabs
 * and curbs are cut along the longer side of their rectangle, mostly by pieces(), with span()
 * turning each cut back into a rectangle. What is seen comes from shape() and what is solid from
 * volume(), so the two can be cut to different lengths. The land below follows its own grid and
 * adds shapes only.
 */
#include "content/track/Road.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/track/TrackLayout.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace content::track {
namespace {

namespace meshes = engine::meshes;

constexpr float kTile = 10.0f;
constexpr float kFloorChunk = 40.0f;
constexpr float kPillarEvery = 40.0f;
constexpr float kCurbHeight = 1.0f;
constexpr float kCurbWall = 1.6f;  // the solid part stands a little above the visible one
constexpr float kCurbPiece = 8.0f;
constexpr float kPatch = 40.0f;
constexpr float kLandBeside = 170.0f;

// Calls fn(from, to) for consecutive pieces of at most `piece` covering [a, b].
template <class Fn>
void pieces(float a, float b, float piece, Fn fn) {
    // The small slack stops rounding from adding a sliver at the end. From 0 to 25 in tens gives
    // 0-10, 10-20 and 20-25; fn is not called when b is not above a.
    for (float from = a; from < b - 1e-3f; from += piece) fn(from, std::min(b, from + piece));
}

bool alongZ(const Rect& r) { return r.length() >= r.width(); }

Rect span(const Rect& r, float from, float to) {
    return alongZ(r) ? Rect{r.x0, r.x1, from, to} : Rect{from, to, r.z0, r.z1};
}

// Alternating tones by world-aligned tile index, so neighbouring slabs match.
const Material& tileTone(float at) {
    // Rounding down keeps the tones alternating below zero: -5 gives index -1 and the second tone,
    // where truncation would give 0, the same as +5.
    return static_cast<int>(std::floor(at / kTile)) % 2 == 0 ? colour::kRoadA : colour::kRoadB;
}

void tiles(GameObject& root, const Rect& r) {
    const bool z = alongZ(r);
    pieces(z ? r.z0 : r.x0, z ? r.z1 : r.x1, kTile, [&](float a, float b) {
        const Rect t = span(r, a, b);
        shape(root, "Tile", meshes::box(), tileTone(a), t.centre(-0.5f), {t.width(), 1.0f, t.length()});
    });
}

void floorBoxes(GameObject& root, const Rect& r) {
    const bool z = alongZ(r);
    pieces(z ? r.z0 : r.x0, z ? r.z1 : r.x1, kFloorChunk, [&](float a, float b) {
        const Rect f = span(r, a, b);
        // Chunks longer than the tiles mean fewer colliders: a slab 80 long has eight tiles but
        // two floors.
        volume(root, "Floor", f.centre(-0.5f), {f.width(), 1.0f, f.length()}, false);
    });
}

void pillars(GameObject& root, const Rect& r) {
    const bool z = alongZ(r);
    const float a = z ? r.z0 : r.x0;
    const float b = z ? r.z1 : r.x1;
    // From the slab's underside at -1 down to the ground at -24, so 23 units.
    const float height = -1.0f - kGroundY;
    // The first pillar stands half a spacing in, or in the middle of a slab shorter than one
    // spacing: a length of 100 gives 20 and 60, a length of 30 gives 15.
    for (float at = a + std::min(kPillarEvery, b - a) / 2; at < b; at += kPillarEvery) {
        const Vec3 c = z ? Vec3{(r.x0 + r.x1) / 2, -1.0f - height / 2, at} : Vec3{at, -1.0f - height / 2, (r.z0 + r.z1) / 2};
        shape(root, "Pillar", meshes::cylinder(12), colour::kPillar, c, {3.2f, height, 3.2f});
        shape(root, "PillarCap", meshes::box(), colour::kPillar, {c.x, -1.4f, c.z}, {5.0f, 0.8f, 5.0f});
    }
}

void laneMarks(GameObject& root, const Rect& r) {
    const bool z = alongZ(r);
    const float mid = z ? (r.x0 + r.x1) / 2 : (r.z0 + r.z1) / 2;
    pieces(z ? r.z0 : r.x0, z ? r.z1 : r.x1, kTile, [&](float a, float b) {
        const float c = (a + b) / 2;
        const float len = std::min(4.0f, b - a);
        // Offsets of 2 fall midway between the lanes at -4, 0 and 4.
        for (float off : {-2.0f, 2.0f}) {
            const Vec3 at = z ? Vec3{mid + off, 0.0f, c} : Vec3{c, 0.0f, mid + off};
            const Vec3 size = z ? Vec3{0.25f, 0.06f, len} : Vec3{len, 0.06f, 0.25f};
            shape(root, "LaneMark", meshes::box(), colour::kLaneMark, at, size);
        }
    });
}

const Material& patchTone(float x, float z) {
    // The limits are cumulative, so the shares are 30, 32, 26 and 12 percent; 0.5 gives kGrassB.
    const float h = hash01(x, z, 1);
    if (h < 0.3f) return colour::kGrassA;
    if (h < 0.62f) return colour::kGrassB;
    if (h < 0.88f) return colour::kGrassC;
    return colour::kField;
}

void tree(GameObject& root, const Vec3& at, float size) {
    shape(root, "Trunk", meshes::cylinder(8), colour::kTrunk, at + Vec3(0, 1.5f * size, 0), {0.8f * size, 3 * size, 0.8f * size});
    shape(root, "Crown", meshes::cone(10), colour::kLeaves, at + Vec3(0, 5.5f * size, 0), {4 * size, 7 * size, 4 * size});
}

}  // namespace

void roadSlab(GameObject& root, const Rect& r, bool marks) {
    tiles(root, r);
    floorBoxes(root, r);
    pillars(root, r);
    if (marks) laneMarks(root, r);
}

void curb(GameObject& root, const Rect& r) {
    const bool z = alongZ(r);
    int n = 0;
    pieces(z ? r.z0 : r.x0, z ? r.z1 : r.x1, kCurbPiece, [&](float a, float b) {
        const Rect p = span(r, a, b);
        // The box spans y from -1 to 1, so it also covers the side of the slab.
        shape(root, "Curb", meshes::box(), n++ % 2 ? colour::kCurbTeal : colour::kCurbWhite,
              p.centre(kCurbHeight / 2 - 0.5f), {p.width(), kCurbHeight + 1.0f, p.length()});
    });
    pieces(z ? r.z0 : r.x0, z ? r.z1 : r.x1, kFloorChunk, [&](float a, float b) {
        const Rect p = span(r, a, b);
        volume(root, "CurbWall", p.centre(kCurbWall / 2), {p.width(), kCurbWall, p.length()}, false);
    });
}

void groundUnder(GameObject& root, const Rect& road) {
    const float x0 = road.x0 - kLandBeside;
    const float x1 = road.x1 + kLandBeside;
    // Rows are cut short at the road's end, while columns keep their full width and may pass the
    // far side: a road 12 wide gets nine columns, 360 units for a span of 352.
    for (float z = road.z0; z < road.z1 - 1e-3f; z += kPatch) {
        const float len = std::min(kPatch, road.z1 - z);
        for (float x = x0; x < x1; x += kPatch) {
            shape(root, "Field", meshes::box(), patchTone(x, z), {x + kPatch / 2, kGroundY - 0.5f, z + len / 2},
                  {kPatch, 1.0f, len});
            // Each draw has its own salt, so whether a tree stands here, where, and how big do not
            // depend on one another.
            if (hash01(x, z, 2) < 0.55f) {
                const Vec3 at{x + 6 + 28 * hash01(x, z, 3), kGroundY, z + len * hash01(x, z, 4)};
                tree(root, at, 0.8f + 0.7f * hash01(x, z, 5));
            }
        }
    }
}

void straight(GameObject& root, float x, float z0, float z1) {
    roadSlab(root, {x - kRoadHalf, x + kRoadHalf, z0, z1});
    // The curbs lie outside the road's 12 units and take no width from the lanes.
    curb(root, {x - kRoadHalf - 0.8f, x - kRoadHalf, z0, z1});
    curb(root, {x + kRoadHalf, x + kRoadHalf + 0.8f, z0, z1});
}

// Only paints the stripes, which lie on the road just before z0 and just after z1; the caller
// leaves the hole itself. Six stripes 2 wide fill the 12 units.
void gapEdges(GameObject& root, float x, float z0, float z1) {
    for (float edge : {z0 - 0.6f, z1 + 0.6f})
        for (int i = 0; i < 6; ++i)
            shape(root, "GapStripe", meshes::box(), i % 2 ? colour::kDangerDark : colour::kDanger,
                  {x - kRoadHalf + 1 + 2.0f * static_cast<float>(i), 0.0f, edge}, {2.0f, 0.08f, 1.2f});
}

}  // namespace content::track
