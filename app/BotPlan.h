#pragma once
// The line the bot means to run through the road it sees: the cheapest way across the
// grid of the road ahead, found backwards from the end of the road in sight. From a cell
// the runner either runs on to the next row, shifting at most one column every other
// row (half as fast as full tilt steers, which leaves the steering room to keep up, and
// not at all inside a tilt-free zone), or jumps: it flies a jump's length on, clear of
// the floor, and lands. A jump needs a few straight rows before it, since the runner
// keeps its sideways speed in the air; a jump right away drifts by the sideways speed
// the runner has now.
//
// Running into a trap, off the floor or into a wall costs a life; so does a jump that
// meets a hurdle, meets a trap too early or too late for the jump clip, is still in the
// air at a corner, or has the game clear the armed turn just before the corner (too late
// to arm it again). Running into a hurdle costs a roll; a jump costs a little more, and
// is timed best when it takes off and lands equally far from what it clears. Coins and
// power-ups pay; margins near hazards and floor edges cost a little, and so do late
// shifts. With a corner ahead whose way on is in sight, the line ends at the corner's
// entry, inside its trigger.
#include <array>
#include <cstdint>
#include <vector>

#include "app/BotView.h"

namespace bot {

struct PlanRequest {
    int startRow = 0;  // where the runner can next steer: 0 on the floor, later in the air
    int startCol = RoadView::kCentreCol;
    float drift = 0.0f;     // columns its sideways speed carries it over a jump from the start
    float radius = 0.5f;    // the runner's half width
    int jumpRows = 33;      // rows from take-off to landing
    int clipRows = 30;      // rows the jump clip lasts from take-off
    int clearRows = 60;     // rows from a jump to the game's clear of an armed turn
    float sideBias = 0.0f;  // cost per unit right of the runner's line (a run's habit)
    bool bodyKnown = false;  // on the floor: `inside` is what its body is in at the start
    Inside inside;
};

enum class Move : std::uint8_t { Run, Jump };

struct PathPlan {
    bool safe = false;  // costs no life
    int startRow = 0;
    int endRow = 0;     // the last planned row
    std::array<int, RoadView::kRows> col{};    // the column at each row from startRow to endRow
    std::array<Move, RoadView::kRows> move{};  // how the runner leaves each row

    int colAt(int row) const;
    Move moveAt(int row) const;
};

// Where a line must end: the last row in sight, or a corner's entry inside its trigger.
struct PlanGoal {
    int endRow = 0;
    int cornerRow = -1;  // the corner's entry row, where the line must be in its trigger
    int spanCol0 = 0, spanCol1 = -1;
    int airFrom = RoadView::kRows;  // no flight may reach this row (a corner's entry)
    int entryRow = -1;  // a corner's entry row, whichever way it turns
};

// Plans in two steps: prepare() works out, from a view, the cost to go on from every
// cell at and after the request's start row; trace() then follows the cheapest line from
// any start at or after that row, in the same view, for little more than a row's work.
class Planner {
public:
    PathPlan plan(const RoadView& view, const PlanRequest& request);
    void prepare(const RoadView& view, const PlanRequest& request);
    PathPlan trace(const RoadView& view, const PlanRequest& request) const;
    // The rows trace() can start from: those prepare() planned before the line's end.
    int firstRow() const { return from_; }
    int lastRow() const { return goal_.endRow; }
    int jumpRows() const { return length_; }

private:
    // Per column, what a straight flight along it meets, counted up the rows, so the
    // cost of a jump from any cell takes a few lookups.
    struct ColumnTables {
        std::vector<std::uint16_t> bad;        // rows < r entered deadly from the row before
        std::vector<std::uint16_t> trapEntry;  // rows < r entered into a new trap
        std::vector<std::int16_t> nextGap;     // first row >= r over a trap or no floor, kRows if none
        std::vector<std::int16_t> lastGap;     // last row <= r over one, -1 if none
    };

    void findSpans(const RoadView& view, int startRow, int endRow);
    void fillTables(const RoadView& view, int startRow, int endRow);
    void fillCosts(const RoadView& view, const PlanRequest& request, int startRow, int endRow);
    float straightFlight(const RoadView& view, const PlanRequest& request, int row, int col) const;
    float togo(int row, int col, int straight) const;
    float standAt(int row, int col) const;
    std::int8_t choiceAt(int row, int col, int straight) const;
    float runCost(const RoadView& view, int row, int from, int col, const Inside* now) const;
    void fillCell(const RoadView& view, int row, int col);
    float best(const RoadView& view, int row, int col, int straight, float jump, int drift, const Inside* now,
               std::int8_t& pick) const;

    PlanGoal goal_;
    int from_ = 0;    // the first row prepared
    int length_ = 1;  // rows of a jump
    // Per row, the columns from the first to the last with floor: only those are planned,
    // every other cell is deadly.
    std::array<int, RoadView::kRows> span0_{}, span1_{};
    int tableCol0_ = 0, tableCol1_ = -1;  // the columns any row plans
    ColumnTables tables_;
    // Per cell: the cost of standing there (deadly off the floor) and of a jump from there.
    std::vector<float> stand_;
    std::vector<float> flight_;
    // Per (row, col, straight rows) state: the cost to go on, and the first move there.
    std::vector<float> togo_;
    std::vector<std::int8_t> choice_;
};

}  // namespace bot
