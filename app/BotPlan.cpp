#include "app/BotPlan.h"

#include <algorithm>

namespace bot {
namespace {

constexpr int kRows = RoadView::kRows;
constexpr int kCols = RoadView::kCols;
constexpr int kStraight = 3;  // straight rows a jump needs before it
constexpr int kStates = kStraight + 1;

constexpr float kDeadly = 1000.0f;
constexpr float kHurdleCost = 4.0f;
constexpr float kJumpCost = 3.0f;
constexpr float kPointlessJump = 4.0f;  // a jump over nothing
constexpr float kBalance = 0.02f;       // per squared row of lopsided take-off and landing
constexpr float kNearCost = 1.0f;
constexpr float kEdgeCost = 1.5f;      // within a unit of the floor's edge
constexpr float kNearEdgeCost = 0.3f;  // within two units
constexpr float kMoveCost = 0.05f;
constexpr int kClipFrom = 3;   // rows after take-off before a trap is safely met
constexpr int kClipSlack = 3;  // rows before the clip's end a trap must be met
constexpr float kCornerInset = 0.3f;

constexpr std::int8_t kJumpChoice = 2;

struct Goal {
    int endRow = 0;
    int cornerRow = -1;  // the corner's entry row, where the line must be in its trigger
    int spanCol0 = 0, spanCol1 = -1;
    int airFrom = kRows;  // no flight may reach this row (a corner's entry)
};

Goal goalOf(const RoadView& view, const PlanRequest& request, int startRow) {
    Goal goal;
    goal.endRow = std::max(startRow, std::min(kRows - 1, view.lastFloorRow()));
    const auto& corner = view.corner();
    if (!corner) return goal;
    const int entry = RoadView::rowOf(corner->box.s0 - request.radius);
    goal.airFrom = entry - 1;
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

// Whether going from one cell to the next gets into a trap (or hurdle) not already in.
bool entersTrap(const RoadView& view, int row, int from, int col) {
    return (view.traps(row + 1, col) & ~view.traps(row, from)) != 0;
}
bool entersHurdle(const RoadView& view, int row, int from, int col) {
    return (view.hurdles(row + 1, col) & ~view.hurdles(row, from)) != 0;
}

// The cost of standing on a cell once there: pickups, margins, the side habit.
float standCost(const RoadView& view, const PlanRequest& request, int row, int col) {
    float cost = edgeCost(view, row, col) - view.reward(row, col) + request.sideBias * RoadView::colL(col);
    if (view.flags(row, col) & kNear) cost += kNearCost;
    return cost;
}

// Running from a cell into the next row's cell `col`.
float runCost(const RoadView& view, const Goal& goal, const PlanRequest& request, int row, int from, int col) {
    const std::uint8_t t = view.flags(row + 1, col);
    if (!(t & kFloor) || (t & kBlocked) || entersTrap(view, row, from, col)) return kDeadly;
    if (row + 1 == goal.cornerRow && (col < goal.spanCol0 || col > goal.spanCol1)) return kDeadly;
    float cost = standCost(view, request, row + 1, col) + (col != from ? kMoveCost : 0.0f);
    if (entersHurdle(view, row, from, col)) cost += kHurdleCost;
    return cost;
}

// The column a jump from `col`, drifting `drift` columns by its landing, is over k rows on.
int flightCol(int col, int drift, int k, int length) { return col + drift * k / length; }

// A jump taking off from a cell: what it meets in the air and where it lands.
float flightCost(const RoadView& view, const Goal& goal, const PlanRequest& request, int row, int col, int drift) {
    const int length = request.jumpRows;
    if (!(view.flags(row, col) & kFloor) || row + length >= goal.airFrom) return kDeadly;
    if (!RoadView::inside(row, col + drift)) return kDeadly;
    int first = -1, last = -1;
    const int lastTrapRow = request.clipRows - kClipSlack;
    for (int k = 1; k < length && row + k <= goal.endRow; ++k) {
        const int from = flightCol(col, drift, k - 1, length);
        const int to = flightCol(col, drift, k, length);
        const std::uint8_t f = view.flags(row + k, to);
        if ((f & kBlocked) || entersHurdle(view, row + k - 1, from, to)) return kDeadly;
        if (entersTrap(view, row + k - 1, from, to) && (k < kClipFrom || k > lastTrapRow)) return kDeadly;
        if ((f & kTrap) || !(f & kFloor)) {
            if (first < 0) first = k;
            last = k;
        }
    }
    float cost = kJumpCost + (first < 0 ? kPointlessJump : kBalance * static_cast<float>((first - (length - last)) * (first - (length - last))));
    const int land = row + length;
    if (land > goal.endRow) return cost;
    const int at = col + drift;
    const int before = flightCol(col, drift, length - 1, length);
    const std::uint8_t f = view.flags(land, at);
    if (!(f & kFloor) || (f & kBlocked) || entersTrap(view, land - 1, before, at) || entersHurdle(view, land - 1, before, at))
        return kDeadly;
    // A landing a little short or long still finds floor.
    if (!hasFloor(view, land - 1, at) || (land + 1 <= goal.endRow && !hasFloor(view, land + 1, at))) return kDeadly;
    return cost + standCost(view, request, land, at);
}

size_t cell(int row, int col) { return static_cast<size_t>(row) * kCols + static_cast<size_t>(col); }
size_t at(int row, int col, int straight) { return cell(row, col) * kStates + static_cast<size_t>(straight); }

}  // namespace

int PathPlan::colAt(int row) const { return col[static_cast<size_t>(std::clamp(row, startRow, endRow))]; }

Move PathPlan::moveAt(int row) const {
    return row < startRow || row > endRow ? Move::Run : move[static_cast<size_t>(row)];
}

PathPlan Planner::plan(const RoadView& view, const PlanRequest& request) {
    PathPlan plan;
    plan.startRow = std::clamp(request.startRow, 0, kRows - 1);
    const Goal goal = goalOf(view, request, plan.startRow);
    plan.endRow = goal.endRow;
    const int length = std::max(1, request.jumpRows);

    togo_.assign(static_cast<size_t>(kRows) * kCols * kStates, 0.0f);
    choice_.assign(togo_.size(), 0);
    flight_.assign(static_cast<size_t>(kRows) * kCols, kDeadly);
    for (int row = plan.startRow; row < plan.endRow; ++row)
        for (int col = 0; col < kCols; ++col) flight_[cell(row, col)] = flightCost(view, goal, request, row, col, 0);

    // Cost to go on from a state and the best first move there, given the cost of a
    // jump from it landing `drift` columns aside.
    const auto best = [&](int row, int col, int s, float jump, int drift, std::int8_t& pick) {
        const bool steerable = !(view.flags(row, col) & kTiltFree);
        float value = runCost(view, goal, request, row, col, col) + togo_[at(row + 1, col, std::min(kStraight, s + 1))];
        pick = 0;
        for (int d : {-1, 1}) {
            if (!steerable || col + d < 0 || col + d >= kCols) continue;
            const float cost = runCost(view, goal, request, row, col, col + d) + togo_[at(row + 1, col + d, 0)];
            if (cost < value) {
                value = cost;
                pick = static_cast<std::int8_t>(d);
            }
        }
        const int land = row + length;
        if (s == kStraight && jump < kDeadly) {
            const float total = jump + (land <= plan.endRow ? togo_[at(land, col + drift, kStraight)] : 0.0f);
            if (total < value) {
                value = total;
                pick = kJumpChoice;
            }
        }
        return value;
    };
    for (int row = plan.endRow - 1; row >= plan.startRow; --row)
        for (int col = 0; col < kCols; ++col)
            for (int s = 0; s < kStates; ++s)
                togo_[at(row, col, s)] = best(row, col, s, flight_[cell(row, col)], 0, choice_[at(row, col, s)]);

    // From where the runner is, a jump keeps the sideways speed it has now.
    int col = std::clamp(request.startCol, 0, kCols - 1);
    const int drift = static_cast<int>(std::lround(request.drift));
    std::int8_t first = 0;
    float value = 0.0f;
    if (plan.startRow < plan.endRow) {
        const float jump = flightCost(view, goal, request, plan.startRow, col, drift);
        value = best(plan.startRow, col, kStraight, jump, drift, first);
    }
    plan.safe = value < kDeadly * 0.5f;

    int s = kStraight;
    for (int row = plan.startRow; row <= plan.endRow;) {
        plan.col[static_cast<size_t>(row)] = col;
        const std::int8_t pick = row == plan.startRow ? first : row < plan.endRow ? choice_[at(row, col, s)] : 0;
        if (pick == kJumpChoice) {
            const int shift = row == plan.startRow ? drift : 0;
            plan.move[static_cast<size_t>(row)] = Move::Jump;
            for (int k = 1; k < length && row + k <= plan.endRow; ++k)
                plan.col[static_cast<size_t>(row + k)] = flightCol(col, shift, k, length);
            col += shift;
            row += length;
            s = kStraight;
            continue;
        }
        col += pick;
        s = pick == 0 ? std::min(kStraight, s + 1) : 0;
        ++row;
    }
    return plan;
}

}  // namespace bot
