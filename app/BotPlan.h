#pragma once
// The line the bot means to run through the road it sees: the cheapest way across the
// grid of the road ahead, found backwards from the end of the road in sight. From a cell
// the runner either runs on to the next row, shifting at most one column (as fast as
// full tilt steers, and not at all inside a tilt-free zone), or jumps: it flies a jump's
// length straight on, clear of the floor, and lands. A jump needs a few straight rows
// before it, since the runner keeps its sideways speed in the air.
//
// Running into a trap, off the floor or into a wall costs a life; so does a jump that
// meets a hurdle, meets a trap too early or too late for the jump clip, or is still in
// the air at a corner. Running into a hurdle costs a roll, a jump costs a little more,
// its timing is best when it takes off and lands equally far from what it clears. Coins
// and power-ups pay; margins near hazards and floor edges cost a little. With a corner
// ahead whose way on is in sight, the line ends at the corner's entry, inside its trigger.
#include <array>
#include <cstdint>
#include <vector>

#include "app/BotView.h"

namespace bot {

struct PlanRequest {
    int startRow = 0;  // where the runner can next steer: 0 on the floor, later in the air
    int startCol = RoadView::kCentreCol;
    float drift = 0.0f;     // columns the runner's sideways speed carries it over a jump from the start
    float radius = 0.5f;    // the runner's half width
    int jumpRows = 33;      // rows from take-off to landing
    int clipRows = 30;      // rows the jump clip lasts from take-off
    float sideBias = 0.0f;  // cost per unit right of the runner's line (a run's habit)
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

class Planner {
public:
    PathPlan plan(const RoadView& view, const PlanRequest& request);

private:
    // Cost to go on from each (row, col, straight rows) state, and the choice made there.
    std::vector<float> togo_;
    std::vector<std::int8_t> choice_;
    std::vector<float> flight_;  // cost of a jump taking off at each (row, col)
};

}  // namespace bot
