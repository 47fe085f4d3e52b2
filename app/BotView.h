#pragma once
// What the bot sees of the road ahead, up to the fog's reach: a grid in the runner's own
// frame (rows along its heading, columns across it) that tells, for each place the
// runner's feet could be, whether there is floor, something that stops or kills it, a
// hurdle to roll under, a trap to jump, a tilt-free zone, and what there is to collect.
// Built each frame from the physics world's boxes near the road.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Collider;
class GameObject;
class PhysicsWorld;
}  // namespace engine

namespace bot {

// The runner as it is seen: where its feet are, which way it runs and how big it is.
struct RunnerPose {
    engine::Vec3 feet{0.0f};
    engine::Vec3 forward{0.0f, 0.0f, 1.0f};
    engine::Vec3 right{1.0f, 0.0f, 0.0f};
    float floorY = 0.0f;  // height of the floor it runs on (or last ran on)
    float radius = 0.5f;  // half the width of its body
    float height = 2.0f;  // its body's height above its feet
};

// A world box in the runner's frame: s ahead, l to the right, y above the floor.
struct LocalBox {
    float s0 = 0, s1 = 0, l0 = 0, l1 = 0, y0 = 0, y1 = 0;
};

// What the body would touch with its feet at a cell. Hurdles and traps hurt on entry
// only: a runner that got into one safely (rolling, jumping) may stay in it, so each
// cell also tells which of them it lies in (see RoadView::traps).
enum CellFlag : std::uint8_t {
    kFloor = 1,     // floor to run on
    kBlocked = 2,   // a wall or something deadly
    kHurdle = 4,    // entered safely only while rolling
    kTrap = 8,      // entered safely only while jumping
    kTiltFree = 16, // tilting does not steer here
    kNear = 32,     // within a small margin of a wall, hurdle or trap
};

// What the line is in at a cell: there, the traps and hurdles of the cell; where the
// runner stands now, those its body is really in.
struct Inside {
    std::uint32_t traps = 0, hurdles = 0;
};

// A corner trigger whose near side is this far behind the runner's front is entered.
inline constexpr float kEnteredCorner = -0.25f;

// A corner trigger ahead and the way the road goes on from it.
struct Corner {
    std::uint32_t id = 0;  // the trigger's object
    LocalBox box;
    int turn = 0;  // -1 left, +1 right, 0 the way on is not in sight yet
};

class RoadView {
public:
    static constexpr int kRows = 150;  // one a unit, as far as the fog lets one see
    static constexpr float kRowStep = 1.0f;
    static constexpr int kCols = 161;  // 40 units either side of the runner
    static constexpr float kColStep = 0.5f;
    static constexpr int kCentreCol = kCols / 2;

    void look(engine::PhysicsWorld& physics, const RunnerPose& pose, const engine::GameObject& runner);

    std::uint8_t flags(int row, int col) const { return flags_[index(row, col)]; }
    // The traps and hurdles a cell lies in, one bit each (the first 32 in sight get bits
    // of their own), so going from one into a touching other shows as an entry.
    std::uint32_t traps(int row, int col) const { return traps_[index(row, col)]; }
    std::uint32_t hurdles(int row, int col) const { return hurdles_[index(row, col)]; }
    // Those a body of the radius whose feet are at s ahead and l aside is really in (a
    // cell's sets count the margin around each too).
    Inside bodyIn(float s, float l, float radius) const;
    float reward(int row, int col) const { return reward_[index(row, col)]; }
    // The nearest corner trigger the runner has not entered yet.
    const std::optional<Corner>& corner() const { return corner_; }
    // The farthest row with floor anywhere across it: the end of the road in sight.
    int lastFloorRow() const { return lastFloorRow_; }
    // The first and last column of a row with floor (first > last: none).
    int floorCol0(int row) const { return floorCol0_[static_cast<size_t>(row)]; }
    int floorCol1(int row) const { return floorCol1_[static_cast<size_t>(row)]; }

    static float rowS(int row) { return static_cast<float>(row) * kRowStep; }
    static float colL(int col) { return static_cast<float>(col - kCentreCol) * kColStep; }
    static int rowOf(float s);
    static int colOf(float l);
    static bool inside(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kCols; }

private:
    static size_t index(int row, int col) { return static_cast<size_t>(row) * kCols + static_cast<size_t>(col); }
    void clear();
    void seeSolid(const LocalBox& b, const RunnerPose& pose);
    void seeTrigger(const engine::GameObject& o, const LocalBox& b, const RunnerPose& pose,
                    std::vector<Corner>& corners);
    template <class Fn>
    void eachRowSpan(const LocalBox& box, Fn fn);
    template <class Fn>
    void eachCell(const LocalBox& box, Fn fn);
    void mark(const LocalBox& box, std::uint8_t flag);
    // Marks what the body meets at the box, and the margin around it as near.
    void markHazard(const LocalBox& box, std::uint8_t flag, const RunnerPose& pose);
    void markSet(const LocalBox& box, std::vector<std::uint32_t>& sets, std::uint32_t bit);
    void addReward(const LocalBox& box, float value);
    int wayOn(const LocalBox& corner) const;
    int floorRun(int row, int col, int step) const;

    std::vector<std::uint8_t> flags_ = std::vector<std::uint8_t>(static_cast<size_t>(kRows) * kCols);
    std::vector<float> reward_ = std::vector<float>(static_cast<size_t>(kRows) * kCols);
    std::vector<std::uint32_t> traps_ = std::vector<std::uint32_t>(static_cast<size_t>(kRows) * kCols);
    std::vector<std::uint32_t> hurdles_ = std::vector<std::uint32_t>(static_cast<size_t>(kRows) * kCols);
    int hazardsSeen_ = 0;
    // The traps and hurdles seen, with their bits.
    struct Hazard {
        LocalBox box;
        std::uint32_t bit = 0;
        bool trap = false;
    };
    std::vector<Hazard> hazards_;
    std::optional<Corner> corner_;
    int lastFloorRow_ = -1;
    std::vector<int> floorCol0_ = std::vector<int>(kRows, kCols);
    std::vector<int> floorCol1_ = std::vector<int>(kRows, -1);
    std::vector<engine::Collider*> found_;
};

// The world box in the pose's frame.
LocalBox toLocal(const engine::Vec3& min, const engine::Vec3& max, const RunnerPose& pose);

}  // namespace bot
