/*
 * Builds the road's platforms, with one function per template that fills a given root with road,
 * land, triggers, obstacles and coin spawner points. A template first sets its tag through begin,
 * then lays its ground with straightPlatform or bendPlatform (the bridge lays its own), and then
 * sets obstacles at distances measured from the platform's start. The road, turn triggers, signs
 * and land of a bend all take their places from one Bend value, worked out for a right turn and
 * mirrored for a left one. Both kinds close with ends, which adds the checkpoint, the exit point
 * and the recycle marker. platformTemplates hands the functions out as prefabs in a fixed order.
 */
#include "content/track/Platforms.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/track/CoinPacks.h"
#include "content/track/Obstacles.h"
#include "content/track/Road.h"
#include "content/track/Scenery.h"
#include "content/track/TrackLayout.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "runner/LeftRightEnableDisable.h"
#include "runner/SwipeEnableDisable.h"
#include "runner/Tags.h"
#include "runner/TilteControlDisable.h"
#include "track/DestroyObstacle.h"
#include "track/DestroyPointOnPlatform.h"
#include "track/TrunPatchesOnScript.h"

namespace content::track {
namespace {

namespace meshes = engine::meshes;
using S = Slot;

// The road's full width, and so also the side of the square corner where two stretches of a bend
// meet.
constexpr float kCornerSize = 2 * kRoadHalf;
constexpr float kCurb = 0.8f;
// Trigger volumes are centred at half this height, so they reach from the road's surface to 10
// above it.
constexpr float kTriggerHeight = 10.0f;
constexpr float kHoleLength = 12.0f;  // a jump clears about 33 units

// ---- what every platform has ----

void checkpoint(GameObject& root) {
    // With the node at 1.5 and a box 1 deep, the trigger covers z 1 to 2, so it lies wholly on
    // this platform and not on the one before.
    GameObject& o = node(root, "Checkpoint", {0, 0, 1.5f});
    o.setTag(tag::kStartCollider);
    auto& box = o.addComponent<engine::Collider>();
    box.isTrigger = true;
    box.setCenter({0, 2, 0});
    box.setSize({kCornerSize, 4, 1});
}

// exitX is where the road leaves: 0 for a straight, the bend's lateral for a bend. The exit point
// sits exactly at length, while the marker is centred 1 before it and so ends half a unit short of
// the next platform.
void ends(GameObject& root, float exitX, float length) {
    checkpoint(root);
    node(root, "Spwan Point", {exitX, 0, length});
    volume(root, "Recycle Marker", {exitX, kTriggerHeight / 2, length - 1}, {kCornerSize + 2, kTriggerHeight, 1}, true)
        .gameObject()
        .addComponent<DestroyPointOnPlatform>();
}

void spawner(GameObject& root, const char* name, float x, float z) { node(root, name, {x, 0, z}); }

GameObject& begin(GameObject& root, const char* tag) {
    root.setTag(tag);
    return root;
}

// A straight platform from 0 to length, holes left out, with its land and dressing.
void straightPlatform(GameObject& root, float length, std::vector<std::pair<float, float>> gaps = {}) {
    // The end of the last hole, where the next piece of road begins. Holes must therefore come in
    // rising order without overlapping: {118, 130} on a length of 260 gives road from 0 to 118 and
    // from 130 to 260.
    float from = 0;
    for (auto [g0, g1] : gaps) {
        straight(root, 0, from, g0);
        gapEdges(root, 0, g0, g1);
        from = g1;
    }
    // Lays the rest after the last hole, or the whole road when there are none. The land and the
    // dressing below take the full length and pay no heed to holes.
    straight(root, 0, from, length);
    groundUnder(root, {-kRoadHalf, kRoadHalf, 0, length});
    dressStraight(root, 0, 0, length);
    ends(root, 0, length);
}

// ---- bends ----

struct Bend {
    float entry;    // straight before the first corner
    // Measured between the centre lines of the entry and exit roads. Its size must exceed
    // kCornerSize, or the cross stretch between the two corners has no length left.
    float lateral;  // how far the road moves across: > 0 right, < 0 left
    float exit;     // straight after the second corner
    // Counted from the far edge of the corner square, not from its centre. It must leave room for
    // kHoleLength before the platform ends: 70 with an exit of 150 opens the hole from 70 to 82
    // and leaves 68 of road.
    float exitHole = 0;  // where a hole opens on the way out, from the second corner (0: none)
    float length() const { return entry + kCornerSize + exit; }
    float side() const { return lateral > 0 ? 1.0f : -1.0f; }
    float across() const { return std::abs(lateral); }
};

// A rectangle given for a right bend, mirrored for a left one.
Rect mirrored(const Bend& b, float x0, float x1, float z0, float z1) {
    // Multiplying by -1 swaps which edge is the smaller, so min and max put them back in order and
    // Rect::width() stays positive. For a left bend, 10 to 20 becomes -20 to -10.
    const float s = b.side();
    return {std::min(s * x0, s * x1), std::max(s * x0, s * x1), z0, z1};
}

// Warning stripes across the road's end at `at`, along x or (acrossZ) along z.
void edgeStripes(GameObject& root, const Vec3& at, bool acrossZ) {
    // Six stripes, each 2 wide, cover 12 units from -kRoadHalf on, so the count has to follow if
    // the road's width changes.
    for (int i = 0; i < 6; ++i) {
        const float off = -kRoadHalf + 1 + 2.0f * static_cast<float>(i);
        const Vec3 p = acrossZ ? at + Vec3(0, 0.02f, off) : at + Vec3(off, 0.02f, 0);
        shape(root, "EdgeStripe", meshes::box(), i % 2 ? colour::kDangerDark : colour::kDanger,
              p + (acrossZ ? Vec3(-0.6f, 0, 0) : Vec3(0, 0, -0.6f)),
              acrossZ ? Vec3{1.2f, 0.08f, 2.0f} : Vec3{2.0f, 0.08f, 1.2f});
    }
}

// Lays the road in order of travel: entry, first corner, cross stretch, second corner, exit. c0
// and c1 are the near and far edges of the cross stretch in z. The corner squares are separate
// slabs without lane marks, since the direction of travel changes on them.
void bendRoad(GameObject& root, const Bend& b) {
    const float d = b.across();
    const float c0 = b.entry;
    const float c1 = b.entry + kCornerSize;
    straight(root, 0, 0, c0);
    roadSlab(root, mirrored(b, -kRoadHalf, kRoadHalf, c0, c1), false);
    roadSlab(root, mirrored(b, kRoadHalf, d - kRoadHalf, c0, c1));
    roadSlab(root, mirrored(b, d - kRoadHalf, d + kRoadHalf, c0, c1), false);
    if (b.exitHole > 0) {
        const float hole = c1 + b.exitHole;
        straight(root, b.lateral, c1, hole);
        gapEdges(root, b.lateral, hole, hole + kHoleLength);
        straight(root, b.lateral, hole + kHoleLength, b.length());
    } else {
        straight(root, b.lateral, c1, b.length());
    }
    // The outer side of the first corner is walled; straight on at either corner falls.
    curb(root, mirrored(b, -kRoadHalf - kCurb, -kRoadHalf, c0, c1));
    // The near curb starts past the entry road, so it doesn't close the way in, and runs on along
    // the second corner. The far curb stops at d - kRoadHalf, where the exit road opens.
    curb(root, mirrored(b, kRoadHalf, d + kRoadHalf, c0 - kCurb, c0));
    curb(root, mirrored(b, kRoadHalf, d - kRoadHalf, c1, c1 + kCurb));
    // Striped lips where the road ends straight ahead of each corner.
    edgeStripes(root, {0, 0, c1}, false);
    edgeStripes(root, {b.side() * (d + kRoadHalf), 0, c0 + kRoadHalf}, true);
}

// The turn triggers, named for the way they turn, and the tilt-free zones around them.
void corners(GameObject& root, const Bend& b) {
    // The second corner turns the opposite way to the first, so its tag is swapped and the runner
    // leaves heading +z again.
    const float s = b.side();
    const float d = b.across();
    const float mid = b.entry + kRoadHalf;
    // Covers z from mid to mid + 2, so it is met just as the runner crosses the middle of the
    // corner. The second trigger does the same in x, from 1 to 3 past the exit road's centre line.
    auto& first = volume(root, "Corner", {0, kTriggerHeight / 2, mid + 1}, {kCornerSize, kTriggerHeight, 2}, true,
                         s > 0 ? tag::kRight : tag::kLeft);
    first.gameObject().addComponent<SwipeEnableDisable>();
    auto& second = volume(root, "Corner", {s * (d + 2), kTriggerHeight / 2, mid}, {2, kTriggerHeight, kCornerSize},
                          true, s > 0 ? tag::kLeft : tag::kRight);
    second.gameObject().addComponent<SwipeEnableDisable>();
    // Runs from 10 before the first corner to 12 past its near edge. The second zone spans 20
    // along the cross stretch, from 14 before the exit road's centre line to 6 beyond it, and so
    // holds the second turn trigger.
    volume(root, "TiltFree", {0, kTriggerHeight / 2, b.entry + 1}, {kCornerSize, kTriggerHeight, 22}, true)
        .gameObject()
        .addComponent<TilteControlDisable>();
    volume(root, "TiltFree", {s * (d - 4), kTriggerHeight / 2, mid}, {20, kTriggerHeight, kCornerSize}, true)
        .gameObject()
        .addComponent<TilteControlDisable>();
}

// A warning board with chevrons pointing the way (+1 right, -1 left as the runner sees it).
GameObject& turnSign(GameObject& root, const Vec3& at, float yaw, float way) {
    // The sign's front is its local -z side: the posts stand behind the board and the chevrons on
    // its face. A yaw of 0 therefore shows it to a runner heading +z.
    GameObject& sign = node(root, "Turn Sign", at, {0, yaw, 0});
    for (float x : {-3.2f, 3.2f})
        shape(sign, "Post", meshes::box(), colour::kSignBoard, {x, 4.5f, 0.2f}, {0.4f, 9, 0.4f});
    shape(sign, "Board", meshes::box(), colour::kSignBoard, {0, 7.5f, 0}, {7.4f, 3.2f, 0.3f});
    // Each chevron is two bars, one above the other, tilted 35 degrees in opposite senses.
    // Changing the sign of way swaps the tilts, which turns the arrow round.
    for (int i = -1; i <= 1; ++i)
        for (float up : {1.0f, -1.0f})
            shape(sign, "Chevron", meshes::box(), colour::kSign,
                  {2.0f * static_cast<float>(i), 7.5f + 0.5f * up, -0.2f}, {1.5f, 0.45f, 0.1f},
                  {0, 0, -35.0f * up * way});
    return sign;
}

// Hides the sign once the runner has gone by, at a world place on its way.
void hideWhenPassed(GameObject& sign, const Vec3& where, const Vec3& size) {
    GameObject& trigger = node(sign, "Passed", Vec3(0.0f));
    // The trigger hangs under the sign, which may be turned by 90 degrees, so position and
    // rotation are set outright; the identity rotation keeps size along the platform's axes. signs
    // passes places in the platform's frame, so the root must stand unturned at the origin while
    // it is being built.
    trigger.transform().setPosition(where);
    trigger.transform().setRotation({1, 0, 0, 0});
    auto& box = trigger.addComponent<engine::Collider>();
    box.isTrigger = true;
    box.setSize(size);
    trigger.addComponent<LeftRightEnableDisable>();
}

// The signs light up when the runner comes onto the bend (the "TurnPathOn" switch) and
// go once each corner is behind it.
void signs(GameObject& root, const Bend& b) {
    const float s = b.side();
    const float d = b.across();
    const float mid = b.entry + kRoadHalf;
    // Stands 4 beyond the first corner's far edge, straight ahead of the entry. The second sign
    // stands likewise beyond the second corner, turned to face the cross stretch and pointing back
    // the other way.
    GameObject& first = turnSign(root, {0, 0, b.entry + kCornerSize + 4}, 0, s);
    // Lies 24 along the cross stretch, so that stretch must reach further than this. The second
    // sign's trigger lies 24 into the exit, ahead of any hole there: the one bend with a hole
    // opens it at 70.
    hideWhenPassed(first, {s * 24, kTriggerHeight / 2, mid}, {2, kTriggerHeight, kCornerSize});
    GameObject& second = turnSign(root, {s * (d + kRoadHalf + 4), 0, mid}, s * 90, -s);
    hideWhenPassed(second, {b.lateral, kTriggerHeight / 2, b.entry + kCornerSize + 24}, {kCornerSize, kTriggerHeight, 2});
    // Both start hidden and wait for the switch below, which must come before the first corner. It
    // is at 24, and the shortest entry is 110.
    first.setActive(false);
    second.setActive(false);
    auto& onBend = volume(root, "TurnPathOn", {0, kTriggerHeight / 2, 24}, {kCornerSize + 2, kTriggerHeight, 1}, true,
                          tag::kTurnPathOn);
    onBend.gameObject().addComponent<TrunPatchesOnScript>().patches = {&first, &second};
}

void bendPlatform(GameObject& root, const Bend& b) {
    bendRoad(root, b);
    corners(root, b);
    signs(root, b);
    // Takes in the whole area from the outer side of the entry to the outer side of the exit.
    // Lanterns and flags go along the entry and exit only, not the cross stretch.
    groundUnder(root, mirrored(b, -kRoadHalf, b.across() + kRoadHalf, 0, b.length()));
    dressStraight(root, 0, 0, b.entry);
    dressStraight(root, b.lateral, b.entry + kCornerSize, b.length());
    ends(root, b.lateral, b.length());
}

// Wagons standing along the cross stretch of a bend, in its lanes (-1 the runner's left).
void lateralWagon(GameObject& root, const Bend& b, float along, int lane) {
    // along is the wagon's near edge, measured from the entry's centre line: 88 fills 88 to 104,
    // as a wagon is 16 long. lane must be -1, 0 or 1, since lane + 1 indexes kLaneX. On a right
    // bend the runner faces +x with its left towards +z, hence the minus sign.
    const float s = b.side();
    // Facing the way the runner runs there; its lanes are offsets along -z times the side.
    wagon(root, {s * along, 0, b.entry + kRoadHalf - s * kLaneX[static_cast<size_t>(lane + 1)]}, {0, s * 90, 0});
}

// ---- the templates ----

void startPlatform(GameObject& root) {
    begin(root, tag::kUntagged);
    straightPlatform(root, 160);
    startArch(root, 56);
    birds(root, {-60, 34, 90});
    spawner(root, "Coin Spawner", 0, 100);
}

void hurdleRun(GameObject& root) {
    begin(root, tag::kMore);
    straightPlatform(root, 300);
    spawner(root, "Coin Spawner", 0, 12);
    hurdle(root, {0, 0, 72}, kCornerSize);
    spawner(root, "Coin Spawner1", 0, 90);
    // The slots begin at 150, 170 and 190. Both outer lanes hold a wagon in the first and none
    // later, which keeps the rule that left and right agree on wagons.
    block(root, 0, 130, {S::Wagon, S::Free, S::Fence}, {S::Free, S::Fence, S::Wagon}, {S::Wagon, S::Free, S::Hurdle});
    spawner(root, "Coin Spawner2", 0, 236);
}

void gapAndSpikes(GameObject& root) {
    begin(root, tag::kDouble);
    // The hole runs from 118 to 130 across the full width, so it can't be steered round. The
    // spikes at 70 also fill the road, while the fences at 212 leave the middle lane open.
    straightPlatform(root, 260, {{118, 118 + kHoleLength}});
    spawner(root, "Coin Spawner", 0, 12);
    spikes(root, {0, 0, 70}, kCornerSize);
    spawner(root, "Coin Spawner1", 0, 150);
    fence(root, {kLaneX[0], 0, 212});
    fence(root, {kLaneX[2], 0, 212});
}

void rightBend(GameObject& root) {
    begin(root, tag::kDouble);
    const Bend b{110, 150, 120};
    bendPlatform(root, b);
    wagon(root, {kLaneX[2], 0, 18});
    spawner(root, "Coin Spawner", 0, 52);
    // Right lane from 44 to 60, then left lane from 88 to 104, so the middle lane stays open along
    // the whole cross stretch.
    lateralWagon(root, b, 44, 1);
    lateralWagon(root, b, 88, -1);
    spawner(root, "Coin Spawner1", b.lateral, b.entry + kCornerSize + 40);
}

void leftBend(GameObject& root) {
    begin(root, tag::kDouble);
    const Bend b{110, -150, 110};
    bendPlatform(root, b);
    spawner(root, "Coin Spawner", 0, 40);
    // The middle lane is blocked from 46 to 62 and both outer lanes from 96 to 112, which leaves
    // 34 units to get back to the middle.
    lateralWagon(root, b, 46, 0);
    lateralWagon(root, b, 96, -1);
    lateralWagon(root, b, 96, 1);
    fence(root, {b.lateral + kLaneX[1], 0, b.entry + kCornerSize + 50});
    spawner(root, "Coin Spawner1", b.lateral, b.entry + kCornerSize + 62);
}

void bridgeDeck(GameObject& root, float z0, float z1) {
    // Planks are 1.9 long on a step of 2, leaving a thin gap between them. They are only drawn;
    // their tops lie at y = 0, level with the solid floor laid below.
    for (float z = z0; z < z1; z += 2.0f)
        shape(root, "Plank", meshes::box(), static_cast<int>(z / 2) % 2 ? colour::kPlank : colour::kTrunk,
              {0, -0.3f, z + 1}, {kCornerSize, 0.6f, 1.9f});
    // The solid floor comes in pieces of at most 40, and both min calls shorten the last one. For
    // a deck from 60 to 190 that piece starts at 180, is 10 long and is centred at 185.
    for (float z = z0; z < z1; z += 40)
        volume(root, "Floor", {0, -0.5f, std::min(z + 20, (z + z1) / 2)}, {kCornerSize, 1, std::min(40.0f, z1 - z)},
               false);
    for (float x : {-kRoadHalf - 0.4f, kRoadHalf + 0.4f}) {
        for (float z = z0; z <= z1; z += 10)
            shape(root, "RailPost", meshes::box(), colour::kTrunk, {x, 0.8f, z}, {0.4f, 1.6f, 0.4f});
        shape(root, "Rope", meshes::box(), colour::kRope, {x, 1.5f, (z0 + z1) / 2}, {0.15f, 0.15f, z1 - z0});
        volume(root, "Rail", {x, 0.8f, (z0 + z1) / 2}, {0.8f, 1.6f, z1 - z0}, false);
        for (float z : {z0, z1}) {
            shape(root, "Tower", meshes::box(), colour::kTower, {x * 1.15f, 7, z}, {1.6f, 14, 1.6f});
            shape(root, "Foot", meshes::cylinder(10), colour::kTower, {x * 1.15f, kGroundY / 2 - 0.5f, z},
                  {3.0f, -kGroundY, 3.0f});
        }
    }
    for (float z : {z0, z1})
        shape(root, "Lintel", meshes::box(), colour::kTower, {0, 13.5f, z}, {kCornerSize + 3, 1.2f, 1.6f});
}

void bridge(GameObject& root) {
    begin(root, tag::kBridge);
    constexpr float kLength = 250, kDeck0 = 60, kDeck1 = 190;
    straight(root, 0, 0, kDeck0);
    bridgeDeck(root, kDeck0, kDeck1);
    // Starts where the deck ends, since the deck brings its own floor and rails. The land below
    // still runs the full length, but the dressing keeps to the two approaches.
    straight(root, 0, kDeck1, kLength);
    groundUnder(root, {-kRoadHalf, kRoadHalf, 0, kLength});
    dressStraight(root, 0, 0, kDeck0);
    dressStraight(root, 0, kDeck1, kLength);
    ends(root, 0, kLength);
    // No steering on the deck: spikes to jump and a hurdle to roll under, in every lane.
    volume(root, "TiltFree", {0, kTriggerHeight / 2, (kDeck0 + kDeck1) / 2}, {kCornerSize, kTriggerHeight, kDeck1 - kDeck0},
           true)
        .gameObject()
        .addComponent<TilteControlDisable>();
    spawner(root, "Coin Spawner", 0, kDeck0);
    spikes(root, {0, 0, kDeck0 + 35}, kCornerSize);
    hurdle(root, {0, 0, kDeck0 + 85}, kCornerSize);
}

// The far part of this straight is the "second patch": two groups of obstacles that go
// once left behind and come back when the runner next comes onto the platform.
void secondPatch(GameObject& root) {
    begin(root, tag::kSecondPatch);
    straightPlatform(root, 300);
    spawner(root, "Coin Spawner", 0, 20);
    wagon(root, {kLaneX[0], 0, 40});
    wagon(root, {kLaneX[2], 0, 80});
    wagon(root, {kLaneX[0], 0, 120});
    spawner(root, "Coin Spawner1", 0, 150);
    // Obstacles are placed relative to the patch node, so the "Gone" child at 6 stands at 211,
    // just behind the spikes. The near group leaves the right lane open and the far one the left,
    // 30 units on.
    GameObject& near = node(root, "Patch", {0, 0, 205});
    spikes(near, {kLaneX[0], 0, 0});
    spikes(near, {kLaneX[1], 0, 0});
    node(near, "Gone", {0, 0, 6}).addComponent<DestroyObstacle>();
    GameObject& far = node(root, "Patch", {0, 0, 235});
    hurdle(far, {kLaneX[1], 0, 0});
    hurdle(far, {kLaneX[2], 0, 0});
    node(far, "Gone", {0, 0, 4}).addComponent<DestroyObstacle>();
    // Sits at the very start, well ahead of both groups. Unlike the signs of a bend, the patches
    // are not switched off here, so they already stand on the first visit.
    auto& on = volume(root, "TurnPathOn", {0, kTriggerHeight / 2, 2}, {kCornerSize + 2, kTriggerHeight, 1}, true,
                      tag::kTurnPathOn);
    on.gameObject().addComponent<TrunPatchesOnScript>().patches = {&near, &far};
    spawner(root, "Coin Spawner3", 0, 250);
}

void fenceField(GameObject& root) {
    begin(root, tag::kMore);
    straightPlatform(root, 280);
    spawner(root, "Coin Spawner", 0, 10);
    // Four slots, beginning at 60, 80, 100 and 120. The outer lanes are alike, and where they hold
    // wagons the middle is free.
    block(root, 0, 40, {S::Fence, S::Free, S::Wagon, S::Hurdle}, {S::Free, S::Hurdle, S::Free, S::Fence},
          {S::Fence, S::Free, S::Wagon, S::Hurdle});
    spawner(root, "Coin Spawner1", 0, 150);
    // The wagons on both sides fill 204 to 220, so a runner in the middle lane meets these spikes
    // between them and has to jump.
    spikes(root, {kLaneX[1], 0, 212});
    wagon(root, {kLaneX[0], 0, 204});
    wagon(root, {kLaneX[2], 0, 204});
    spawner(root, "Coin Spawner2", 0, 232);
}

void rightBendWithGap(GameObject& root) {
    begin(root, tag::kUntagged);
    // The hole opens 70 past the second corner and closes at 82, so there is time to land from the
    // turn and pick up the exit road first.
    const Bend b{110, 130, 150, 70};
    bendPlatform(root, b);
    spawner(root, "Coin Spawner", 0, 40);
    lateralWagon(root, b, 60, 0);
}

void leftBendWithHurdles(GameObject& root) {
    begin(root, tag::kDouble);
    const Bend b{120, -130, 130};
    bendPlatform(root, b);
    spawner(root, "Coin Spawner", 0, 30);
    lateralWagon(root, b, 70, 1);
    const float out = b.entry + kCornerSize;
    hurdle(root, {b.lateral, 0, out + 40}, kCornerSize);
    spawner(root, "Coin Spawner1", b.lateral, out + 56);
}

void spikeRows(GameObject& root) {
    begin(root, tag::kDouble);
    straightPlatform(root, 240);
    spawner(root, "Coin Spawner", 0, 12);
    // These are plain indices 0 to 2 into kLaneX, not the -1 to 1 of lateralWagon. The first row
    // leaves the right lane open, the second the left, and the third spans the road and must be
    // jumped.
    for (int lane : {0, 1}) spikes(root, {kLaneX[static_cast<size_t>(lane)], 0, 70});
    for (int lane : {1, 2}) spikes(root, {kLaneX[static_cast<size_t>(lane)], 0, 110});
    spikes(root, {0, 0, 150}, kCornerSize);
    spawner(root, "Coin Spawner1", 0, 172);
}

// Keeps the function, not a finished object, so the pointers a build stores in patches belong to
// the root that was passed to that call.
engine::Prefab templateOf(const char* name, void (*build)(GameObject&)) { return {name, build}; }

}  // namespace

// The order counts: the first seven make up the opening road, and the last four are the spares.
// The number of entries matches kPoolSize in Track.cpp, so change both together. The sideways
// shifts of the four bends, 150, -150, 130 and -130, add up to zero.
std::vector<engine::Prefab> platformTemplates() {
    return {
        templateOf("Start", startPlatform),
        templateOf("Hurdle Run", hurdleRun),
        templateOf("Right Bend", rightBend),
        templateOf("Gap And Spikes", gapAndSpikes),
        templateOf("Second Patch", secondPatch),
        templateOf("Left Bend", leftBend),
        templateOf("Bridge", bridge),
        templateOf("Fence Field", fenceField),
        templateOf("Right Bend With Gap", rightBendWithGap),
        templateOf("Left Bend With Hurdles", leftBendWithHurdles),
        templateOf("Spike Rows", spikeRows),
    };
}

}  // namespace content::track
