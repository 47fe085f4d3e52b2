/*
 * Lays coins in patterns and wraps each pattern as a prefab. A pack stores only a function; when
 * the prefab is built, that function places coins one by one through addCoin, in the pack's own
 * coordinates with z running ahead from the spawner. line, arc and smooth are the pieces the
 * patterns are made of.
 */
#include "content/track/CoinPacks.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/track/TrackArt.h"
#include "content/track/TrackLayout.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "runner/Tags.h"
#include "track/CoinScript.h"

namespace content::track {
namespace {

constexpr float kGap = 6.0f;  // between coins along a line
// Eight coins span 7 * 6 = 42 units, which stays within kRegularPackLength; another coin would
// not.
constexpr int kLineCoins = 8;

void buildCoin(GameObject& coin) {
    coin.setTag(tag::kCoin);
    auto& box = coin.addComponent<engine::Collider>();
    box.isTrigger = true;
    box.setSize({2.4f, 3.2f, 2.4f});
    // The cylinder is thin along its axis, and the quarter turn about x lays that axis along the
    // road, so the flat face looks at the runner.
    GameObject& disc = shape(coin, "Gold", engine::meshes::cylinder(16), colour::kCoin, Vec3(0.0f),
                             {1.5f, 0.25f, 1.5f}, {90, 0, 0});
    coin.addComponent<CoinScript>().coinRenderer = &disc;
}

void addCoin(GameObject& pack, const Vec3& at) {
    GameObject& coin = engine::World::current().createObject("Coin", &pack);
    coin.transform().setLocalPosition(at);
    buildCoin(coin);
}

engine::Prefab pack(const std::string& name, std::function<void(GameObject&)> lay) {
    return {name, [lay](GameObject& root) { lay(root); }};
}

void line(GameObject& p, float x, float z0, int count) {
    for (int k = 0; k < count; ++k) addCoin(p, {x, kPackCoinHeight, z0 + kGap * static_cast<float>(k)});
}

// Coins over the path of a jump started at z0, one every kGap.
void arc(GameObject& p, float x, float z0) {
    // The step is 6 / 1.5 = 4 units, so nine coins lie at s = 0, 4 and so on to 32, each raised by
    // the jump's height at that distance.
    for (float s = 0; s <= 32.0f; s += kGap / 1.5f) addCoin(p, {x, kPackCoinHeight + jumpHeightAt(s), z0 + s});
}

float smooth(float a, float b, float t) {
    // Eases in and out, and the clamp holds the end values outside 0 to 1, which lets callers pass
    // distances before or after the move. A quarter of the way in, it has covered only about 0.16
    // of the distance.
    const float u = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * u * u * (3 - 2 * u);
}

// The lane the slalom runs in at a distance along the SecondPatch platform's first stretch:
// clear of the wagons at 40, 80 and 120 (left, right, left).
float slalomX(float z) {
    // Starts in the middle and moves right between 26 and 34, ahead of the wagon at 40. The later
    // moves begin 2 units after their branch does; the clamp keeps the old lane until then.
    if (z < 34) return smooth(0, kLaneX[2], (z - 26) / 8);
    if (z < 58) return kLaneX[2];
    if (z < 76) return smooth(kLaneX[2], kLaneX[0], (z - 60) / 16);
    if (z < 98) return kLaneX[0];
    if (z < 116) return smooth(kLaneX[0], kLaneX[2], (z - 100) / 16);
    return kLaneX[2];
}

}  // namespace

engine::Prefab coinTemplate() { return {"Coin", buildCoin}; }

std::vector<engine::Prefab> regularPacks() {
    return {
        pack("Coins Left", [](GameObject& p) { line(p, kLaneX[0], 0, kLineCoins); }),
        pack("Coins Middle", [](GameObject& p) { line(p, kLaneX[1], 0, kLineCoins); }),
        pack("Coins Right", [](GameObject& p) { line(p, kLaneX[2], 0, kLineCoins); }),
        pack("Coins Lane Change",
             [](GameObject& p) {
                 for (int k = 0; k < kLineCoins; ++k) {
                     const float z = kGap * static_cast<float>(k);
                     // The first three coins stay in the left lane, those at 18 and 24 cross over
                     // at about 0.26 and 0.74 of the way, and the last three are in the right
                     // lane.
                     addCoin(p, {smooth(kLaneX[0], kLaneX[2], (z - 12) / 18), kPackCoinHeight, z});
                 }
             }),
        pack("Coins Jump",
             [](GameObject& p) {
                 line(p, kLaneX[1], 0, 2);
                 // Runs from 10 to 42, so the pack is no longer than a plain line.
                 arc(p, kLaneX[1], 10);
             }),
        pack("Coins Rows",
             [](GameObject& p) {
                 for (float x : kLaneX) line(p, x, 6, 4);
             }),
    };
}

engine::Prefab secondPatchPack() {
    // Laid 20 units into the platform; coins cover 26 to 140 of it.
    return pack("Coins Slalom", [](GameObject& p) {
        // z counts along the platform, as slalomX expects, while the coin is placed relative to
        // the pack, hence the 20 taken off. Twenty coins fit, the last exactly at 140.
        for (float z = 26; z <= 140; z += kGap) addCoin(p, {slalomX(z), kPackCoinHeight, z - 20});
    });
}

engine::Prefab bridgePack() {
    // Laid at the bridge's start, 60 units into the platform: spikes 35 ahead, the hurdle 85.
    return pack("Coins Bridge", [](GameObject& p) {
        for (float x : kLaneX) {
            line(p, x, 2, 3);
            // Covers 22 to 54, so the spikes at 35 lie near the middle of the jump.
            arc(p, x, 22);
            line(p, x, 60, 3);
            // Low coins at 80, 86, 92 and 98, for a runner rolling under the hurdle at 85.
            for (int k = 0; k < 4; ++k) addCoin(p, {x, 1.2f, 80 + kGap * static_cast<float>(k)});
            line(p, x, 110, 3);
        }
    });
}

}  // namespace content::track
