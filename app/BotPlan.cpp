#include "app/BotPlan.h"

#include <algorithm>

namespace bot {
namespace {

constexpr int kRows = RoadView::kRows;
constexpr int kCols = RoadView::kCols;
constexpr int kStraight = 3;  // straight rows a jump needs before it
constexpr int kStates = kStraight + 1;
// A landing counts as this many straight rows: the next jump waits a little, since the
// landing is seen a frame or two late.
constexpr int kLanded = kStraight - 2;

constexpr float kDeadly = 1000.0f;
constexpr float kHurdleCost = 4.0f;
constexpr float kJumpCost = 3.0f;
constexpr float kPointlessJump = 4.0f;  // a jump over nothing
constexpr float kBalance = 0.02f;       // per squared row of lopsided take-off and landing
constexpr float kNearCost = 3.0f;
constexpr float kEdgeCost = 1.5f;      // within a unit of the floor's edge
constexpr float kNearEdgeCost = 0.3f;  // within two units
constexpr float kMoveCost = 0.05f;
constexpr float kLateMoveCost = 0.01f;  // per row ahead: a shift is best made early
constexpr int kClipFrom = 3;   // rows after take-off before a trap is safely met
constexpr int kClipSlack = 3;  // rows before the clip's end a trap must be met
constexpr float kCornerInset = 0.3f;
// A jump's clear of the armed turn must leave this many rows to arm it again before the
// corner, or come this many rows after its entry.
constexpr int kRearmRows = 4;
constexpr int kClearAfter = 1;

constexpr std::int8_t kJumpChoice = 2;

PlanGoal goalOf(const RoadView& view, const PlanRequest& request, int startRow) {
    PlanGoal goal;
    goal.endRow = std::max(startRow, std::min(kRows - 1, view.lastFloorRow()));
    const auto& corner = view.corner();
    if (!corner) return goal;
    const int entry = RoadView::rowOf(corner->box.s0 - request.radius);
    goal.airFrom = entry - 1;
    goal.entryRow = entry;
    if (corner->turn == 0 || entry <= startRow || entry > goal.endRow) return goal;
    goal.cornerRow = entry;
    goal.endRow = entry;
    goal.spanCol0 = RoadView::colOf(corner->box.l0 - request.radius + kCornerInset);
    goal.spanCol1 = RoadView::colOf(corner->box.l1 + request.radius - kCornerInset);
    return goal;
}

bool hasFloor(const RoadView& view, int row, int col) {
    return RoadView::inside(row, col) && (view.flags(row, col) & kFloor);
}

float edgeCost(const RoadView& view, int row, int col) {
    const int unit = static_cast<int>(1.0f / RoadView::kColStep);
    if (!hasFloor(view, row, col - unit) || !hasFloor(view, row, col + unit)) return kEdgeCost;
    if (!hasFloor(view, row, col - 2 * unit) || !hasFloor(view, row, col + 2 * unit)) return kNearEdgeCost;
    return 0.0f;
}

Inside insideAt(const RoadView& view, int row, int col, const Inside* now) {
    return now ? *now : Inside{view.traps(row, col), view.hurdles(row, col)};
}

// Whether going from one cell to the next gets into a trap (or hurdle) not already in.
bool entersTrap(const RoadView& view, int row, const Inside& from, int col) {
    return (view.traps(row + 1, col) & ~from.traps) != 0;
}
bool entersHurdle(const RoadView& view, int row, const Inside& from, int col) {
    return (view.hurdles(row + 1, col) & ~from.hurdles) != 0;
}

// The cost of standing on a cell once there: pickups, margins, the side habit.
float standCost(const RoadView& view, const PlanRequest& request, int row, int col) {
    float cost = edgeCost(view, row, col) - view.reward(row, col) + request.sideBias * RoadView::colL(col);
    const std::uint8_t f = view.flags(row, col);
    if ((f & kNear) && !(f & (kHurdle | kTrap | kBlocked))) cost += kNearCost;  // the margin ring only
    return cost;
}

size_t cell(int row, int col) { return static_cast<size_t>(row) * kCols + static_cast<size_t>(col); }
size_t at(int row, int col, int straight) { return cell(row, col) * kStates + static_cast<size_t>(straight); }

// Running from a cell into the next row's cell `col`, given what standing on each cell
// costs (deadly off the floor and in walls).
float runCost(const RoadView& view, const PlanGoal& goal, const std::vector<float>& stand, int row, int from, int col,
              const Inside* now) {
    const float there = stand[cell(row + 1, col)];
    if (there >= kDeadly) return kDeadly;
    const Inside in = insideAt(view, row, from, now);
    if (entersTrap(view, row, in, col)) return kDeadly;
    if (row + 1 == goal.cornerRow && (col < goal.spanCol0 || col > goal.spanCol1)) return kDeadly;
    float cost = there;
    if (col != from) cost += kMoveCost + kLateMoveCost * static_cast<float>(row);
    if (entersHurdle(view, row, in, col)) cost += kHurdleCost;
    return cost;
}

// The column a jump from `col`, drifting `drift` columns by its landing, is over k rows on.
int flightCol(int col, int drift, int k, int length) { return col + drift * k / length; }

// A jump taking off from a cell: what it meets in the air and where it lands.
float flightCost(const RoadView& view, const PlanGoal& goal, const PlanRequest& request, int row, int col, int drift,
                 const Inside* now) {
    const int length = request.jumpRows;
    if (!(view.flags(row, col) & kFloor) || row + length >= goal.airFrom) return kDeadly;
    const int clearLead = goal.entryRow - row - request.clearRows;  // rows from the clear to the corner
    if (goal.entryRow >= 0 && clearLead >= -kClearAfter && clearLead <= kRearmRows) return kDeadly;
    if (!RoadView::inside(row, col + drift)) return kDeadly;
    int first = -1, last = -1;
    const int lastTrapRow = request.clipRows - kClipSlack;
    for (int k = 1; k < length && row + k <= goal.endRow; ++k) {
        const int from = flightCol(col, drift, k - 1, length);
        const int to = flightCol(col, drift, k, length);
        const Inside in = insideAt(view, row + k - 1, from, k == 1 ? now : nullptr);
        const std::uint8_t f = view.flags(row + k, to);
        if ((f & kBlocked) || entersHurdle(view, row + k - 1, in, to)) return kDeadly;
        if (entersTrap(view, row + k - 1, in, to) && (k < kClipFrom || k > lastTrapRow)) return kDeadly;
        if ((f & kTrap) || !(f & kFloor)) {
            if (first < 0) first = k;
            last = k;
        }
    }
    const int lopsided = first - (length - last);  // rows of take-off lead over landing margin
    float cost = kJumpCost + (first < 0 ? kPointlessJump : kBalance * static_cast<float>(lopsided * lopsided));
    const int land = row + length;
    if (land > goal.endRow) return cost;
    const int at = col + drift;
    const Inside in = insideAt(view, land - 1, flightCol(col, drift, length - 1, length), length == 1 ? now : nullptr);
    const std::uint8_t f = view.flags(land, at);
    if (!(f & kFloor) || (f & kBlocked) || entersTrap(view, land - 1, in, at) || entersHurdle(view, land - 1, in, at))
        return kDeadly;
    // A landing a little short or long still finds floor.
    if (!hasFloor(view, land - 1, at) || (land + 1 <= goal.endRow && !hasFloor(view, land + 1, at))) return kDeadly;
    return cost + standCost(view, request, land, at);
}

}  // namespace

int PathPlan::colAt(int row) const { return col[static_cast<size_t>(std::clamp(row, startRow, endRow))]; }

Move PathPlan::moveAt(int row) const {
    return row < startRow || row > endRow ? Move::Run : move[static_cast<size_t>(row)];
}

void Planner::fillCosts(const RoadView& view, const PlanRequest& request, int startRow, int endRow) {
    const size_t cells = static_cast<size_t>(kRows) * kCols;
    stand_.assign(cells, kDeadly);
    flight_.assign(cells, kDeadly);
    togo_.assign(cells * kStates, 0.0f);
    choice_.assign(cells * kStates, 0);
    for (int row = startRow; row <= endRow; ++row)
        for (int col = 0; col < kCols; ++col) {
            const std::uint8_t f = view.flags(row, col);
            if ((f & kFloor) && !(f & kBlocked)) stand_[cell(row, col)] = standCost(view, request, row, col);
        }
    for (int row = startRow; row < endRow; ++row)
        for (int col = 0; col < kCols; ++col)
            if (stand_[cell(row, col)] < kDeadly)
                flight_[cell(row, col)] = flightCost(view, goal_, request, row, col, 0, nullptr);
}

// The cost to go on from a state, and the best first move there: run straight on, shift
// a column (after a straight row: half of full tilt's sideways speed, which leaves the
// steering room to catch up with the line), or jump at `jump`'s cost, landing `drift`
// columns aside. `now` is what the runner is in, at its own cell.
float Planner::best(const RoadView& view, int row, int col, int straight, float jump, int drift, const Inside* now,
                    std::int8_t& pick) const {
    const bool steerable = !(view.flags(row, col) & kTiltFree);
    const int onward = std::min(kStraight, straight + 1);
    float value = runCost(view, goal_, stand_, row, col, col, now) + togo_[at(row + 1, col, onward)];
    pick = 0;
    for (int d : {-1, 1}) {
        if (!steerable || straight == 0 || col + d < 0 || col + d >= kCols) continue;
        const float cost = runCost(view, goal_, stand_, row, col, col + d, now) + togo_[at(row + 1, col + d, 0)];
        if (cost < value) {
            value = cost;
            pick = static_cast<std::int8_t>(d);
        }
    }
    if (straight == kStraight && jump < kDeadly) {
        const int land = row + length_;
        const float total = jump + (land <= goal_.endRow ? togo_[at(land, col + drift, kLanded)] : 0.0f);
        if (total < value) {
            value = total;
            pick = kJumpChoice;
        }
    }
    return value;
}

PathPlan Planner::plan(const RoadView& view, const PlanRequest& request) {
    PathPlan plan;
    plan.startRow = std::clamp(request.startRow, 0, kRows - 1);
    goal_ = goalOf(view, request, plan.startRow);
    plan.endRow = goal_.endRow;
    length_ = std::max(1, request.jumpRows);
    fillCosts(view, request, plan.startRow, plan.endRow);

    for (int row = plan.endRow - 1; row >= plan.startRow; --row)
        for (int col = 0; col < kCols; ++col) {
            if (stand_[cell(row, col)] >= kDeadly) {
                for (int s = 0; s < kStates; ++s) togo_[at(row, col, s)] = kDeadly;
                continue;
            }
            const float jump = flight_[cell(row, col)];
            for (int s = 0; s < kStates; ++s)
                togo_[at(row, col, s)] = best(view, row, col, s, jump, 0, nullptr, choice_[at(row, col, s)]);
        }

    // From where the runner is, a jump keeps the sideways speed it has now.
    int col = std::clamp(request.startCol, 0, kCols - 1);
    const int drift = static_cast<int>(std::lround(request.drift));
    std::int8_t first = 0;
    float value = 0.0f;
    if (plan.startRow < plan.endRow) {
        const int row = plan.startRow;
        const Inside now = row == 0 ? Inside{view.insideTraps(), view.insideHurdles()}
                                    : Inside{view.traps(row, col), view.hurdles(row, col)};
        const float jump = flightCost(view, goal_, request, plan.startRow, col, drift, &now);
        value = best(view, plan.startRow, col, kStraight, jump, drift, &now, first);
    }
    plan.safe = value < kDeadly * 0.5f;

    int s = kStraight;
    for (int row = plan.startRow; row <= plan.endRow;) {
        plan.col[static_cast<size_t>(row)] = col;
        const std::int8_t pick = row == plan.startRow ? first : row < plan.endRow ? choice_[at(row, col, s)] : 0;
        if (pick == kJumpChoice) {
            const int shift = row == plan.startRow ? drift : 0;
            plan.move[static_cast<size_t>(row)] = Move::Jump;
            for (int k = 1; k < length_ && row + k <= plan.endRow; ++k)
                plan.col[static_cast<size_t>(row + k)] = flightCol(col, shift, k, length_);
            col += shift;
            row += length_;
            s = kLanded;
            continue;
        }
        col += pick;
        s = pick == 0 ? std::min(kStraight, s + 1) : 0;
        ++row;
    }
    return plan;
}

}  // namespace bot
