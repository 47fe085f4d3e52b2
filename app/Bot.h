#pragma once
// The built-in player of --bot. Each frame it looks at the game as a player would (the
// road ahead within the fog, the runner, the buttons on the screen) and works the desktop
// controls through a FrameBuilder: arrow taps to jump, roll and arm the next bend's turn,
// Q/E held to tilt, and mouse clicks on buttons. It starts a run from the main menu,
// steers along the cheapest line through what it sees, jumps traps and holes, rolls
// under hurdles, arms each turn before its bend, buys a revive when it can pay and
// restarts when the run is over. Its own choices draw on its seed only (never on the
// game's random numbers), so a seeded run repeats exactly.
//
// Below full skill it fumbles now and then: when it means to tap a jump, roll or turn,
// a draw from a generator of its own may keep its hands still for a moment (a late
// action) or longer (a missed one), so runs end in crashes, revives and game overs at a
// steady rate. Those draws never touch the game's numbers or its other choices, so a
// seeded run at any skill repeats exactly and full skill plays as if there were none.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "app/BotHands.h"
#include "app/BotPlan.h"
#include "app/BotView.h"

namespace engine {
class FrameBuilder;
class GameObject;
class World;
}  // namespace engine
class PlayerScript;
class SaveMePopUp;

class Bot {
public:
    // skill: 0 to 1, 1 never fumbles.
    explicit Bot(std::uint64_t seed, float skill = 1.0f);

    // Looks at the world as it stands before the frame and presses what it means to.
    void act(engine::World& world, engine::FrameBuilder& hands, float seconds);

    // The line it means to run, as planned in the last frame it drove.
    const bot::PathPlan& plan() const { return plan_; }
    const bot::RoadView& view() const { return view_; }

private:
    // Popups
    bool answerPopups(engine::World& world);
    bool pressPlay(engine::World& world);
    bool waitedOn(const engine::GameObject& popup, float seconds);
    void press(engine::GameObject* buttonObject);
    static bool canPayRevive(const SaveMePopUp& offer);

    // Running
    void noticeNewRun();
    void drive(engine::World& world, PlayerScript& runner, float seconds);
    bot::RunnerPose poseOf(engine::World& world, const PlayerScript& runner) const;
    bot::PlanRequest startOf(const PlayerScript& runner, const bot::RunnerPose& pose) const;
    bool noticeTurn(const bot::RunnerPose& pose);
    void lookAgain(engine::World& world);
    bool viewIsStale(const bot::PlanRequest& request) const;
    int rowNow() const;
    std::optional<bot::Corner> cornerAhead() const;

    void noticeCornerEntry(float seconds);
    void steer(float seconds);
    bool jumpOrRoll(const PlayerScript& runner, float seconds);
    void armTurn(float seconds);
    bool tap(engine::Key key);
    bool fumbles();
    int lineCol(int row, int now) const;
    float entryNearLine(std::uint32_t (bot::RoadView::*sets)(int, int) const, int spread) const;

    // What the bot knows of the armed turn from its own swipes: the game clears it at
    // these game times.
    int armedTurn();
    bool clearsTurnTooLate(float pressAt) const;
    bool clearedBefore(float time) const;

    std::mt19937_64 random_;
    std::mt19937_64 mistakes_;  // only the fumbles draw on it
    float skill_ = 1.0f;
    float stillUntil_ = 0.0f;  // a fumble keeps the swipe keys still until then (bot clock)
    bot::BotHands hands_;
    bot::RoadView view_;
    bot::Planner planner_;
    bot::PathPlan plan_;
    bot::RunnerPose pose_;
    // Where the road was last seen from, and how far the runner has gone on from there
    // along and across its heading.
    bot::RunnerPose seenFrom_;
    float ahead_ = 0.0f, aside_ = 0.0f;
    bool lookAgain_ = true;
    float speed_ = 0.0f;
    float now_ = 0.0f;    // game time before this frame
    float clock_ = 0.0f;  // the bot's own clock: frame seconds, also while the game is frozen

    // Popups
    std::uint32_t popup_ = 0;
    float popupSince_ = 0.0f;
    float lastClick_ = -1.0f;

    // Run
    std::uint32_t run_ = 0;  // the HUD object of the current run
    float sideBias_ = 0.0f;
    engine::Vec3 heading_{0.0f};
    std::uint32_t corner_ = 0;  // the corner trigger being approached
    float cornerEntry_ = 0.0f;  // its entry distance when last seen
    int armed_ = 0;             // -1 left, +1 right, 0 none
    float armedAfter_ = 0.0f;   // game time before the frame of the arming tap
    std::vector<float> resets_;
    float jumpUntil_ = 0.0f;  // the jump clip protects against traps until then
    float rollUntil_ = 0.0f;  // the roll protects against hurdles until then
};
