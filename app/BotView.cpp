#include "app/BotView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "runner/SwipeEnableDisable.h"
#include "runner/Tags.h"
#include "runner/TilteControlDisable.h"

namespace bot {
namespace {

constexpr float kStepUp = 0.05f;   // a solid top higher than this above the floor is a wall
constexpr float kMaxDrop = 6.0f;   // a floor this far below is still one to land on
constexpr float kMargin = 0.5f;    // kept between the body and anything that hurts, when it can be
// Cells sample the road at their centres; a hazard is grown by this much more so a body
// passing between two samples (or its corner, running aslant) cannot touch it unseen.
constexpr float kSampleAlong = 0.6f;
constexpr float kSampleAcross = 0.35f;
constexpr float kLookBehind = 2.0f;
constexpr float kLookAbove = 14.0f;
constexpr float kCoinValue = 1.0f;
constexpr float kPowerValue = 8.0f;
constexpr float kWayOnRows = 8.0f;     // rows past a corner searched for the road going on
constexpr float kWayOnLead = 6.0f;     // how much farther one side's road must reach
constexpr float kCornerReach = 14.0f;  // a corner trigger this far aside is on another road

LocalBox grown(LocalBox b, float along, float across) {
    b.s0 -= along;
    b.s1 += along;
    b.l0 -= across;
    b.l1 += across;
    return b;
}

// Whether the box reaches into the height the body fills while running on the floor.
bool meetsBody(const LocalBox& b, const RunnerPose& pose) { return b.y1 > 0.0f && b.y0 < pose.height; }

engine::Vec3 toWorld(float s, float l, float y, const RunnerPose& pose) {
    engine::Vec3 w = pose.feet + pose.forward * s + pose.right * l;
    w.y = pose.floorY + y;
    return w;
}

bool isPowerUp(const engine::GameObject& o) {
    return o.compareTag(tag::kMagnetPower) || o.compareTag(tag::kBoostPower) || o.compareTag(tag::kShield);
}

}  // namespace

LocalBox toLocal(const engine::Vec3& min, const engine::Vec3& max, const RunnerPose& pose) {
    LocalBox b{INFINITY, -INFINITY, INFINITY, -INFINITY, min.y - pose.floorY, max.y - pose.floorY};
    for (int i = 0; i < 4; ++i) {
        const engine::Vec3 corner{(i & 1) ? max.x : min.x, 0.0f, (i & 2) ? max.z : min.z};
        engine::Vec3 offset = corner - pose.feet;
        offset.y = 0.0f;
        const float s = glm::dot(offset, pose.forward);
        const float l = glm::dot(offset, pose.right);
        b.s0 = std::min(b.s0, s);
        b.s1 = std::max(b.s1, s);
        b.l0 = std::min(b.l0, l);
        b.l1 = std::max(b.l1, l);
    }
    return b;
}

int RoadView::rowOf(float s) { return static_cast<int>(std::floor(s / kRowStep + 0.5f)); }
int RoadView::colOf(float l) { return static_cast<int>(std::floor(l / kColStep + 0.5f)) + kCentreCol; }

void RoadView::clear() {
    std::fill(flags_.begin(), flags_.end(), 0);
    std::fill(reward_.begin(), reward_.end(), 0.0f);
    std::fill(traps_.begin(), traps_.end(), 0u);
    std::fill(hurdles_.begin(), hurdles_.end(), 0u);
    hazardsSeen_ = 0;
    hazards_.clear();
    corner_.reset();
    lastFloorRow_ = -1;
    std::fill(floorCol0_.begin(), floorCol0_.end(), kCols);
    std::fill(floorCol1_.begin(), floorCol1_.end(), -1);
}

void RoadView::look(engine::PhysicsWorld& physics, const RunnerPose& pose, const engine::GameObject& runner) {
    clear();
    const float far = rowS(kRows - 1) + 1.0f;
    const float side = -colL(0) + 1.0f;
    engine::Vec3 lo{INFINITY}, hi{-INFINITY};
    for (int i = 0; i < 4; ++i) {
        const engine::Vec3 c = toWorld((i & 1) ? far : -kLookBehind, (i & 2) ? side : -side, 0.0f, pose);
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    lo.y = pose.floorY - kMaxDrop - 1.0f;
    hi.y = pose.floorY + kLookAbove;
    physics.overlapBox(lo, hi, found_);

    std::vector<Corner> corners;
    for (engine::Collider* collider : found_) {
        const engine::GameObject& o = collider->gameObject();
        if (&o == &runner || o.transform().isChildOf(runner.transform())) continue;
        const engine::Aabb bounds = collider->bounds();
        const LocalBox b = toLocal(bounds.min, bounds.max, pose);
        if (b.s1 < -kLookBehind) continue;
        if (collider->blocks()) seeSolid(b, pose);
        else seeTrigger(o, b, pose, corners);
    }

    for (int row = kRows - 1; row >= 0 && lastFloorRow_ < 0; --row)
        if (floorCol0(row) <= floorCol1(row)) lastFloorRow_ = row;

    if (corners.empty()) return;
    const auto nearest = std::min_element(corners.begin(), corners.end(),
                                          [](const Corner& a, const Corner& b) { return a.box.s0 < b.box.s0; });
    corner_ = *nearest;
    corner_->turn = wayOn(corner_->box);
}

// A solid is floor when its top is at or a little below the runner's feet, otherwise a
// wall where it stands in the body's way.
void RoadView::seeSolid(const LocalBox& b, const RunnerPose& pose) {
    if (b.y1 <= kStepUp && b.y1 >= -kMaxDrop) mark(b, kFloor);
    else if (meetsBody(b, pose)) markHazard(b, kBlocked, pose);
}

void RoadView::seeTrigger(const engine::GameObject& o, const LocalBox& b, const RunnerPose& pose,
                          std::vector<Corner>& corners) {
    const bool inReach = b.y0 < pose.height + 0.5f && b.y1 > -0.5f;  // of a runner on the floor
    if (o.compareTag(tag::kHurdles) || o.compareTag(tag::kTrap)) {
        if (meetsBody(b, pose)) markHazard(b, o.compareTag(tag::kTrap) ? kTrap : kHurdle, pose);
    } else if (o.compareTag(tag::kGround)) {
        if (b.y1 > -0.5f && b.y0 < pose.height) markHazard(b, kBlocked, pose);
    } else if (o.compareTag(tag::kCoin)) {
        if (inReach) addReward(grown(b, pose.radius, pose.radius), kCoinValue);
    } else if (isPowerUp(o)) {
        if (inReach) addReward(grown(b, pose.radius, pose.radius), kPowerValue);
    } else if (o.getComponent<TilteControlDisable>()) {
        mark(grown(b, pose.radius, pose.radius), kTiltFree);
    } else if (o.getComponent<SwipeEnableDisable>()) {
        // Not yet entered, and across the road the runner is on.
        if (b.s0 - pose.radius > kEnteredCorner && b.l0 < kCornerReach && b.l1 > -kCornerReach)
            corners.push_back(Corner{o.id(), b, 0});
    }
}

// Calls fn(row, first col, last col) for every row of cells whose centres lie in the box.
template <class Fn>
void RoadView::eachRowSpan(const LocalBox& box, Fn fn) {
    const int r0 = std::max(0, static_cast<int>(std::ceil(box.s0 / kRowStep)));
    const int r1 = std::min(kRows - 1, static_cast<int>(std::floor(box.s1 / kRowStep)));
    const int c0 = std::max(0, static_cast<int>(std::ceil(box.l0 / kColStep)) + kCentreCol);
    const int c1 = std::min(kCols - 1, static_cast<int>(std::floor(box.l1 / kColStep)) + kCentreCol);
    if (c0 > c1) return;
    for (int row = r0; row <= r1; ++row) fn(row, c0, c1);
}

// Calls fn(index) for every cell whose centre lies in the box.
template <class Fn>
void RoadView::eachCell(const LocalBox& box, Fn fn) {
    eachRowSpan(box, [&](int row, int c0, int c1) {
        for (int col = c0; col <= c1; ++col) fn(index(row, col));
    });
}

void RoadView::mark(const LocalBox& box, std::uint8_t flag) {
    eachCell(box, [&](size_t i) { flags_[i] |= flag; });
    if (flag != kFloor) return;
    eachRowSpan(box, [&](int row, int c0, int c1) {
        floorCol0_[static_cast<size_t>(row)] = std::min(floorCol0(row), c0);
        floorCol1_[static_cast<size_t>(row)] = std::max(floorCol1(row), c1);
    });
}

void RoadView::markSet(const LocalBox& box, std::vector<std::uint32_t>& sets, std::uint32_t bit) {
    eachCell(box, [&](size_t i) { sets[i] |= bit; });
}

void RoadView::markHazard(const LocalBox& box, std::uint8_t flag, const RunnerPose& pose) {
    const LocalBox touched = grown(box, pose.radius + kSampleAlong, pose.radius + kSampleAcross);
    mark(grown(touched, kMargin, kMargin), kNear);
    mark(touched, flag);
    if (flag != kTrap && flag != kHurdle) return;
    const std::uint32_t bit = 1u << (hazardsSeen_++ % 32);
    markSet(touched, flag == kTrap ? traps_ : hurdles_, bit);
    hazards_.push_back({box, bit, flag == kTrap});
}

// A body in a trap or hurdle got there safely (a trap jumped into, a hurdle rolled into).
Inside RoadView::bodyIn(float s, float l, float radius) const {
    Inside in;
    for (const Hazard& h : hazards_) {
        const LocalBox& b = h.box;
        if (b.s0 < s + radius && b.s1 > s - radius && b.l0 < l + radius && b.l1 > l - radius)
            (h.trap ? in.traps : in.hurdles) |= h.bit;
    }
    return in;
}

// Spread over the rows the pickup spans, so running through it pays its value once.
void RoadView::addReward(const LocalBox& box, float value) {
    const float rows = std::max(1.0f, std::floor(box.s1 / kRowStep) - std::ceil(box.s0 / kRowStep) + 1.0f);
    eachCell(box, [&](size_t i) { reward_[i] += value / rows; });
}

// Floor cells in a row from col outward, one way, before the first without floor.
int RoadView::floorRun(int row, int col, int step) const {
    int run = 0;
    for (int c = col + step; c >= 0 && c < kCols && (flags(row, c) & kFloor); c += step) ++run;
    return run;
}

// Which side the road goes on to from a corner: the side whose floor reaches clearly
// farther out beside and just past the trigger.
int RoadView::wayOn(const LocalBox& corner) const {
    const int col = std::clamp(colOf((corner.l0 + corner.l1) * 0.5f), 0, kCols - 1);
    const int r0 = std::clamp(rowOf(corner.s0), 0, kRows - 1);
    const int r1 = std::clamp(rowOf(corner.s1 + kWayOnRows), 0, kRows - 1);
    int left = 0, right = 0;
    for (int row = r0; row <= r1; ++row) {
        left = std::max(left, floorRun(row, col, -1));
        right = std::max(right, floorRun(row, col, +1));
    }
    const float leftReach = static_cast<float>(left) * kColStep;
    const float rightReach = static_cast<float>(right) * kColStep;
    if (leftReach > rightReach + kWayOnLead) return -1;
    if (rightReach > leftReach + kWayOnLead) return +1;
    return 0;
}

}  // namespace bot
