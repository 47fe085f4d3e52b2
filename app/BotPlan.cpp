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
size_t columnAt(int col, int row) { return static_cast<size_t>(col) * (kRows + 1) + static_cast<size_t>(row); }

// The column a jump from `col`, drifting `drift` columns by its landing, is over k rows on.
int flightCol(int col, int drift, int k, int length) { return col + drift * k / length; }

// Whether a jump may take off from a cell at all: from floor, landed before the corner,
// not clearing the armed turn just before it, landing on the grid.
bool canTakeOff(const RoadView& view, const PlanGoal& goal, const PlanRequest& request, int row, int col, int drift) {
    if (!(view.flags(row, col) & kFloor) || row + request.jumpRows >= goal.airFrom) return false;
    const int clearLead = goal.entryRow - row - request.clearRows;  // rows from the clear to the corner
    if (goal.entryRow >= 0 && clearLead >= -kClearAfter && clearLead <= kRearmRows) return false;
    return RoadView::inside(row, col + drift);
}

// A jump's cost from what it flies over (`first` and `last`: the rows after take-off of
// the first and last trap or gap, -1 if none) and where it lands.
float afterFlight(const RoadView& view, const PlanGoal& goal, const PlanRequest& request, int row, int col, int drift,
                  const Inside* now, int first, int last) {
    const int length = request.jumpRows;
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

// A jump taking off from a cell, row by row: what it meets in the air and where it lands.
// For the runner's own cell, where it drifts and is in what its body is in.
float flightCost(const RoadView& view, const PlanGoal& goal, const PlanRequest& request, int row, int col, int drift,
                 const Inside* now) {
    if (!canTakeOff(view, goal, request, row, col, drift)) return kDeadly;
    const int length = request.jumpRows;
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
    return afterFlight(view, goal, request, row, col, drift, now, first, last);
}

}  // namespace

int PathPlan::colAt(int row) const { return col[static_cast<size_t>(std::clamp(row, startRow, endRow))]; }

Move PathPlan::moveAt(int row) const {
    return row < startRow || row > endRow ? Move::Run : move[static_cast<size_t>(row)];
}

float Planner::togo(int row, int col, int straight) const {
    const size_t r = static_cast<size_t>(row);
    return col < span0_[r] || col > span1_[r] ? kDeadly : togo_[at(row, col, straight)];
}

float Planner::standAt(int row, int col) const {
    const size_t r = static_cast<size_t>(row);
    return col < span0_[r] || col > span1_[r] ? kDeadly : stand_[cell(row, col)];
}

std::int8_t Planner::choiceAt(int row, int col, int straight) const {
    const size_t r = static_cast<size_t>(row);
    return col < span0_[r] || col > span1_[r] ? 0 : choice_[at(row, col, straight)];
}

// Running from a cell into the next row's cell `col`, given what standing on each cell
// costs (deadly off the floor and in walls).
float Planner::runCost(const RoadView& view, int row, int from, int col, const Inside* now) const {
    const float there = standAt(row + 1, col);
    if (there >= kDeadly) return kDeadly;
    const Inside in = insideAt(view, row, from, now);
    if (entersTrap(view, row, in, col)) return kDeadly;
    if (row + 1 == goal_.cornerRow && (col < goal_.spanCol0 || col > goal_.spanCol1)) return kDeadly;
    float cost = there;
    if (col != from) cost += kMoveCost + kLateMoveCost * static_cast<float>(row);
    if (entersHurdle(view, row, in, col)) cost += kHurdleCost;
    return cost;
}

// Per column, from the start row to the end: deadly entries, new traps and the gaps
// (traps or no floor) a flight along it meets, as counts up the rows and nearest rows.
void Planner::fillTables(const RoadView& view, int startRow, int endRow) {
    const size_t size = static_cast<size_t>(kCols) * (kRows + 1);
    tables_.bad.resize(size);
    tables_.trapEntry.resize(size);
    tables_.nextGap.resize(size);
    tables_.lastGap.resize(size);
    for (int col = tableCol0_; col <= tableCol1_; ++col) {
        std::uint16_t bad = 0, trapEntry = 0;
        std::int16_t lastGap = -1;
        for (int row = startRow; row <= endRow; ++row) {
            const size_t i = columnAt(col, row);
            tables_.bad[i] = bad;
            tables_.trapEntry[i] = trapEntry;
            const std::uint8_t f = view.flags(row, col);
            if (row > startRow) {
                const Inside before{view.traps(row - 1, col), view.hurdles(row - 1, col)};
                bad = static_cast<std::uint16_t>(bad + ((f & kBlocked) || entersHurdle(view, row - 1, before, col)));
                trapEntry = static_cast<std::uint16_t>(trapEntry + entersTrap(view, row - 1, before, col));
            }
            if ((f & kTrap) || !(f & kFloor)) lastGap = static_cast<std::int16_t>(row);
            tables_.lastGap[i] = lastGap;
        }
        tables_.bad[columnAt(col, endRow + 1)] = bad;
        tables_.trapEntry[columnAt(col, endRow + 1)] = trapEntry;
        std::int16_t nextGap = kRows;
        for (int row = endRow; row >= startRow; --row) {
            if (tables_.lastGap[columnAt(col, row)] == row) nextGap = static_cast<std::int16_t>(row);
            tables_.nextGap[columnAt(col, row)] = nextGap;
        }
    }
}

// The same as flightCost for a jump straight along its column from a cell the runner is
// not in yet, in a few lookups of the column's tables.
float Planner::straightFlight(const RoadView& view, const PlanRequest& request, int row, int col) const {
    if (!canTakeOff(view, goal_, request, row, col, 0)) return kDeadly;
    const int reach = std::min(request.jumpRows - 1, goal_.endRow - row);  // rows flown over after take-off
    int first = -1, last = -1;
    if (reach >= 1) {
        const auto count = [&](const std::vector<std::uint16_t>& table, int k0, int k1) {
            return k0 > k1 ? 0 : table[columnAt(col, row + k1 + 1)] - table[columnAt(col, row + k0)];
        };
        if (count(tables_.bad, 1, reach) > 0) return kDeadly;
        const int lastTrapRow = request.clipRows - kClipSlack;
        if (count(tables_.trapEntry, 1, std::min(kClipFrom - 1, reach)) > 0 ||
            count(tables_.trapEntry, std::max(1, lastTrapRow + 1), reach) > 0)
            return kDeadly;
        const int next = tables_.nextGap[columnAt(col, row + 1)];
        const int prev = tables_.lastGap[columnAt(col, row + reach)];
        if (next <= row + reach) first = next - row;
        if (prev >= row + 1) last = prev - row;
    }
    return afterFlight(view, goal_, request, row, col, 0, nullptr, first, last);
}

// The planned cells of each row: its floor's columns, and one either side so a shift
// off the floor reads as deadly.
void Planner::findSpans(const RoadView& view, int startRow, int endRow) {
    span0_.fill(kCols);
    span1_.fill(-1);
    tableCol0_ = kCols;
    tableCol1_ = -1;
    for (int row = startRow; row <= endRow; ++row) {
        const size_t r = static_cast<size_t>(row);
        if (view.floorCol0(row) > view.floorCol1(row)) continue;
        span0_[r] = view.floorCol0(row);
        span1_[r] = view.floorCol1(row);
        tableCol0_ = std::min(tableCol0_, span0_[r]);
        tableCol1_ = std::max(tableCol1_, span1_[r]);
    }
}

void Planner::fillCosts(const RoadView& view, const PlanRequest& request, int startRow, int endRow) {
    const size_t cells = static_cast<size_t>(kRows) * kCols;
    stand_.resize(cells);
    flight_.resize(cells);
    togo_.resize(cells * kStates);
    choice_.resize(cells * kStates);
    findSpans(view, startRow, endRow);
    fillTables(view, startRow, endRow);
    for (int row = startRow; row <= endRow; ++row)
        for (int col = span0_[static_cast<size_t>(row)]; col <= span1_[static_cast<size_t>(row)]; ++col) {
            const std::uint8_t f = view.flags(row, col);
            const bool standable = (f & kFloor) && !(f & kBlocked);
            stand_[cell(row, col)] = standable ? standCost(view, request, row, col) : kDeadly;
            flight_[cell(row, col)] = standable && row < endRow ? straightFlight(view, request, row, col) : kDeadly;
            for (int s = 0; s < kStates; ++s) {
                togo_[at(row, col, s)] = 0.0f;
                choice_[at(row, col, s)] = 0;
            }
        }
}

// The cost to go on from a state, and the best first move there: run straight on, shift
// a column (after a straight row: half of full tilt's sideways speed, which leaves the
// steering room to catch up with the line), or jump at `jump`'s cost, landing `drift`
// columns aside. `now` is what the runner is in, at its own cell.
float Planner::best(const RoadView& view, int row, int col, int straight, float jump, int drift, const Inside* now,
                    std::int8_t& pick) const {
    const bool steerable = !(view.flags(row, col) & kTiltFree);
    const int onward = std::min(kStraight, straight + 1);
    float value = runCost(view, row, col, col, now) + togo(row + 1, col, onward);
    pick = 0;
    for (int d : {-1, 1}) {
        if (!steerable || straight == 0 || col + d < 0 || col + d >= kCols) continue;
        const float cost = runCost(view, row, col, col + d, now) + togo(row + 1, col + d, 0);
        if (cost < value) {
            value = cost;
            pick = static_cast<std::int8_t>(d);
        }
    }
    if (straight == kStraight && jump < kDeadly) {
        const int land = row + length_;
        const float total = jump + (land <= goal_.endRow ? togo(land, col + drift, kLanded) : 0.0f);
        if (total < value) {
            value = total;
            pick = kJumpChoice;
        }
    }
    return value;
}

// What best() gives for every state of a cell the runner is not in yet, with the moves'
// costs, which do not depend on the state, worked out once.
void Planner::fillCell(const RoadView& view, int row, int col) {
    const bool steerable = !(view.flags(row, col) & kTiltFree);
    const float straight = runCost(view, row, col, col, nullptr);
    std::array<float, 2> shift{};  // to col - 1, col + 1
    std::array<bool, 2> canShift{};
    for (size_t i = 0; i < 2; ++i) {
        const int to = col + (i == 0 ? -1 : 1);
        canShift[i] = steerable && to >= 0 && to < kCols;
        if (canShift[i]) shift[i] = runCost(view, row, col, to, nullptr);
    }
    const float jump = flight_[cell(row, col)];
    const int land = row + length_;
    for (int s = 0; s < kStates; ++s) {
        float value = straight + togo(row + 1, col, std::min(kStraight, s + 1));
        std::int8_t pick = 0;
        for (size_t i = 0; i < 2 && s > 0; ++i) {
            if (!canShift[i]) continue;
            const int d = i == 0 ? -1 : 1;
            const float cost = shift[i] + togo(row + 1, col + d, 0);
            if (cost < value) {
                value = cost;
                pick = static_cast<std::int8_t>(d);
            }
        }
        if (s == kStraight && jump < kDeadly) {
            const float total = jump + (land <= goal_.endRow ? togo(land, col, kLanded) : 0.0f);
            if (total < value) {
                value = total;
                pick = kJumpChoice;
            }
        }
        togo_[at(row, col, s)] = value;
        choice_[at(row, col, s)] = pick;
    }
}

PathPlan Planner::plan(const RoadView& view, const PlanRequest& request) {
    prepare(view, request);
    return trace(view, request);
}

void Planner::prepare(const RoadView& view, const PlanRequest& request) {
    from_ = std::clamp(request.startRow, 0, kRows - 1);
    goal_ = goalOf(view, request, from_);
    length_ = std::max(1, request.jumpRows);
    fillCosts(view, request, from_, goal_.endRow);
    for (int row = goal_.endRow - 1; row >= from_; --row)
        for (int col = span0_[static_cast<size_t>(row)]; col <= span1_[static_cast<size_t>(row)]; ++col) {
            if (stand_[cell(row, col)] >= kDeadly) {
                for (int s = 0; s < kStates; ++s) togo_[at(row, col, s)] = kDeadly;
                continue;
            }
            fillCell(view, row, col);
        }
}

PathPlan Planner::trace(const RoadView& view, const PlanRequest& request) const {
    PathPlan plan;
    plan.startRow = std::clamp(request.startRow, from_, kRows - 1);
    plan.endRow = std::max(plan.startRow, goal_.endRow);

    // From where the runner is, a jump keeps the sideways speed it has now.
    int col = std::clamp(request.startCol, 0, kCols - 1);
    const int drift = static_cast<int>(std::lround(request.drift));
    std::int8_t first = 0;
    float value = 0.0f;
    if (plan.startRow < plan.endRow) {
        const int row = plan.startRow;
        const Inside now = request.bodyKnown ? request.inside : Inside{view.traps(row, col), view.hurdles(row, col)};
        const float jump = flightCost(view, goal_, request, plan.startRow, col, drift, &now);
        value = best(view, plan.startRow, col, kStraight, jump, drift, &now, first);
    }
    plan.safe = value < kDeadly * 0.5f;

    int s = kStraight;
    for (int row = plan.startRow; row <= plan.endRow;) {
        plan.col[static_cast<size_t>(row)] = col;
        const std::int8_t pick = row == plan.startRow ? first : row < plan.endRow ? choiceAt(row, col, s) : 0;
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
