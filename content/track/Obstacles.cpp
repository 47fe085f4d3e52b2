/*
 * Builds the obstacles from simple shapes and lays them out in blocks of three lanes. Each
 * obstacle is a node with drawn parts and a single "Hit" volume, whose tag tells hurdles from the
 * rest. The volume is sized separately from the drawing, so a change to one has to be carried to
 * the other by hand. block uses the same slot lists twice, as item lists for its script and as
 * objects on the road, which keeps the two in step.
 */
#include "content/track/Obstacles.h"

#include <algorithm>

#include "content/track/TrackLayout.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "runner/Tags.h"
#include "track/BlockScript.h"
#include "track/GenerateCoinsInBlock.h"

namespace content::track {
namespace {

namespace meshes = engine::meshes;

constexpr float kWagonHeight = 3.2f;
constexpr float kFenceHeight = 1.2f;
// The board's gap fits a rolling runner; the board reaches above a jump's top.
constexpr float kHurdleGap = 0.62f * kRunnerHeight;
constexpr float kHurdleTop = 7.4f;
constexpr float kSpikeDepth = 3.0f;
constexpr float kSlotLength = 20.0f;
constexpr float kFirstSlot = 20.0f;

// Fences, hurdles and spikes all count as Barigade. A new kind of slot would too, but place would
// draw nothing for it until given a case.
ItemType itemOf(Slot s) {
    switch (s) {
        case Slot::Free: return ItemType::None;
        case Slot::Wagon: return ItemType::Train;
        default: return ItemType::Barigade;
    }
}

// Free slots are kept as None, so an item's index is still its slot number.
std::vector<ItemType> items(const std::vector<Slot>& lane) {
    std::vector<ItemType> out;
    for (Slot s : lane) out.push_back(itemOf(s));
    return out;
}

void place(GameObject& parent, Slot s, const Vec3& at) {
    switch (s) {
        case Slot::Free: break;
        // A wagon's origin is its front end, so it starts 2 units into its slot: in the first
        // slot, at 22 rather than 20.
        case Slot::Wagon: wagon(parent, at + Vec3(0, 0, 2)); break;
        case Slot::Fence: fence(parent, at); break;
        case Slot::Hurdle: hurdle(parent, at); break;
        case Slot::Spikes: spikes(parent, at); break;
    }
}

// A downward arrow of two arms, centred at `at`, pointing at the gap below.
void downArrow(GameObject& parent, const Vec3& at) {
    constexpr float kArm = 1.8f;
    // Each arm is centred this far, 0.63, to its side. Turned by 45 degrees in opposite
    // directions, their inner ends are the low ones and meet in a point.
    constexpr float kReach = kArm * 0.35f;  // half an arm's run across at 45 degrees
    for (float side : {-1.0f, 1.0f})
        shape(parent, "Arrow", meshes::box(), colour::kSign, at + Vec3(side * kReach, 0, 0), {kArm, 0.4f, 0.12f},
              {0, 0, side * 45.0f});
}

}  // namespace

// The origin is on the road at the middle of the front end, and the wagon extends from there along
// its own +z, so `degrees` swings it about its front.
GameObject& wagon(GameObject& parent, const Vec3& at, const Vec3& degrees) {
    GameObject& w = node(parent, "Wagon", at, degrees);
    const float half = kWagonLength / 2;
    // The body spans 0.7 to 3.2 in height, leaving room below for the wheels.
    shape(w, "Body", meshes::roundedBox(0.3f), colour::kWagon, {0, 0.7f + kWagonHeight / 2 - 0.35f, half},
          {3.3f, kWagonHeight - 0.7f, kWagonLength});
    shape(w, "Band", meshes::box(), colour::kWagonBand, {0, 1.9f, half}, {3.4f, 0.5f, kWagonLength - 0.4f});
    shape(w, "Roof", meshes::roundedBox(0.3f), colour::kWagonBand, {0, kWagonHeight + 0.05f, half},
          {2.8f, 0.3f, kWagonLength - 1.0f});
    // Stands slightly proud of the body's front face, so the two surfaces do not flicker through
    // each other.
    shape(w, "Front", meshes::box(), colour::kDangerDark, {0, 1.8f, -0.02f}, {2.6f, 1.6f, 0.1f});
    for (float x : {-1.0f, 1.0f})
        shape(w, "Lamp", meshes::sphere(6, 10), colour::kSpike, {x, 1.0f, -0.05f}, Vec3(0.45f));
    for (float z : {2.5f, kWagonLength - 2.5f})
        for (float x : {-1.55f, 1.55f})
            shape(w, "Wheel", meshes::cylinder(12), colour::kWheel, {x, 0.6f, z}, {1.2f, 0.3f, 1.2f}, {0, 0, 90});
    // Reaches down to the road, closing the drawn gap under the body.
    volume(w, "Hit", {0, kWagonHeight / 2, half}, {3.3f, kWagonHeight, kWagonLength}, true, tag::kTrap);
    return w;
}

GameObject& fence(GameObject& parent, const Vec3& at, float width) {
    GameObject& f = node(parent, "Fence", at);
    // One solid striped block standing on the road, well under the runner's knees: there is
    // nothing to get under, only something to jump.
    const int stripes = 5;
    // An odd number of stripes puts red at both ends. Each plank is centred half a stripe in: for
    // a width of 3, stripes are 0.6 wide and the first is centred at -1.2.
    const float w = width / stripes;
    for (int i = 0; i < stripes; ++i)
        shape(f, "Plank", meshes::box(), i % 2 ? colour::kFenceWhite : colour::kFenceRed,
              {-width / 2 + w * (static_cast<float>(i) + 0.5f), kFenceHeight / 2, 0.3f}, {w, kFenceHeight, 0.4f});
    // Larger than the planks, 1.5 high against 1.2 and 1.0 deep against 0.4, so a jump has to
    // clear more than what is drawn.
    volume(f, "Hit", {0, 0.75f, 0.3f}, {width, 1.5f, 1.0f}, true, tag::kTrap);
    return f;
}

GameObject& hurdle(GameObject& parent, const Vec3& at, float width) {
    GameObject& h = node(parent, "Hurdle", at);
    // A dark frame too tall to jump, one bright striped beam low across it and a shaded strip
    // of road under that: the way through is the open gap below the beam. The posts stand
    // outside the gap so nothing drawn is in a rolling runner's way.
    constexpr float kPost = 0.4f;
    // Centred half a post beyond the width, so the inner faces line up with the ends of the beam.
    for (float x : {-width / 2 - kPost / 2, width / 2 + kPost / 2})
        shape(h, "Post", meshes::box(), colour::kDangerDark, {x, kHurdleTop / 2, 0.3f}, {kPost, kHurdleTop, 0.45f});
    shape(h, "Shade", meshes::box(), colour::kGapShade, {0, 0, 0.5f}, {width, 0.08f, 3.0f});
    constexpr float kBeam = 1.3f;
    // Stripes are about 1.2 wide, stretched to fill the beam exactly: a width of 10 gives eight of
    // 1.25. Narrow hurdles still get three, which keeps the pattern visible.
    const int stripes = std::max(3, static_cast<int>(width / 1.2f));
    const float w = width / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i)
        shape(h, "Beam", meshes::box(), i % 2 ? colour::kDangerDark : colour::kDanger,
              {-width / 2 + w * (static_cast<float>(i) + 0.5f), kHurdleGap + kBeam / 2, 0.3f}, {w, kBeam, 0.4f});
    shape(h, "Edge", meshes::box(), colour::kSpike, {0, kHurdleGap + 0.1f, 0.05f}, {width, 0.2f, 0.1f});
    const float barsFrom = kHurdleGap + kBeam;
    // Upright bars close the frame from the beam to the top, so it does not look like something to
    // jump through. A width of 4 gets four, at -1.3, -0.4, 0.5 and 1.4.
    for (float x = -width / 2 + 0.7f; x < width / 2 - 0.3f; x += 0.9f)
        shape(h, "Bar", meshes::box(), colour::kDangerDark, {x, (barsFrom + kHurdleTop) / 2, 0.3f},
              {0.18f, kHurdleTop - barsFrom, 0.18f});
    // One arrow per lane width and at least one, each in the middle of its share: two lane widths
    // give two, a quarter of the width either side of the centre.
    const int arrows = std::max(1, static_cast<int>(width / kLaneWidth));
    for (int i = 0; i < arrows; ++i)
        downArrow(h, {-width / 2 + width * (static_cast<float>(i) + 0.5f) / static_cast<float>(arrows),
                      barsFrom + 1.3f, 0.1f});
    shape(h, "Top", meshes::box(), colour::kDangerDark, {0, kHurdleTop - 0.3f, 0.3f},
          {width + 2 * kPost, 0.6f, 0.45f});
    // The volume starts at the beam's underside and goes to the top of the frame. The gap below
    // has none, which is what lets a rolling runner through.
    const float boardHeight = kHurdleTop - kHurdleGap;
    volume(h, "Hit", {0, kHurdleGap + boardHeight / 2, 0.3f}, {width, boardHeight, 1.0f}, true, tag::kHurdles);
    return h;
}

GameObject& spikes(GameObject& parent, const Vec3& at, float width) {
    GameObject& s = node(parent, "Spikes", at);
    shape(s, "Base", meshes::box(), colour::kSpikeBase, {0, 0.1f, kSpikeDepth / 2}, {width, 0.2f, kSpikeDepth});
    // Rounded down, so the cones stay on the base: a width of 4 gets three per row, the first at
    // -1.4, with the second row shifted by 0.3. Below 1.2 there are no cones, but the base and the
    // volume remain.
    const int across = static_cast<int>(width / 1.2f);
    for (int i = 0; i < across; ++i)
        for (int row = 0; row < 2; ++row)
            shape(s, "Spike", meshes::cone(8), colour::kSpike,
                  {-width / 2 + 0.6f + 1.2f * static_cast<float>(i) + 0.3f * static_cast<float>(row), 0.65f,
                   0.75f + 1.5f * static_cast<float>(row)},
                  {0.9f, 1.1f, 0.9f});
    volume(s, "Hit", {0, 0.7f, kSpikeDepth / 2}, {width, 1.4f, kSpikeDepth}, true, tag::kTrap);
    return s;
}

// Everything is placed relative to the block's node, so x and z move the whole block. Lanes may
// differ in length, and an empty one lays nothing.
GameObject& block(GameObject& root, float x, float z, const std::vector<Slot>& left, const std::vector<Slot>& center,
                  const std::vector<Slot>& right) {
    GameObject& b = node(root, "Block", {x, 0, z});
    auto& script = b.addComponent<BlockScript>();
    script.leftLaneItem = items(left);
    script.centerLaneItem = items(center);
    script.rightLaneItem = items(right);
    b.addComponent<GenerateCoinsInBlock>();  // after the block's own set-up
    const std::vector<Slot>* lanes[] = {&left, &center, &right};
    // Slots are 20 apart starting at 20, so the slot with index 1 lies at 40 and index 3 at 80.
    for (size_t lane = 0; lane < 3; ++lane)
        for (size_t slot = 0; slot < lanes[lane]->size(); ++slot)
            place(b, (*lanes[lane])[slot],
                  {kLaneX[lane], 0, kFirstSlot + kSlotLength * static_cast<float>(slot)});
    return b;
}

}  // namespace content::track
