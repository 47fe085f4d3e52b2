#include "app/Bot.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/FrameBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/Tilt.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ads/ChestPanel.h"
#include "ads/Descendant.h"
#include "game/GameManager.h"
#include "game/hud/GamePlayUI.h"
#include "menus/SaveMePopUp.h"
#include "runner/PlayerConstants.h"
#include "runner/PlayerScript.h"

using bot::RoadView;

namespace {

// Popups: a popup grows in before its buttons sit still; a click that did nothing is
// tried again.
constexpr float kPopupSettle = 0.6f;
constexpr float kRestartDelay = 1.0f;
constexpr float kClickRetry = 1.0f;
constexpr float kClickSpread = 0.2f;  // of the button's size, around its centre

// The game's timings the bot plays by.
constexpr float kModeReset = 1.2f;   // after a jump or roll swipe the armed turn clears
constexpr float kCornerReset = 1.5f; // after a corner's entry likewise
constexpr float kTimeSlack = 0.01f;  // seconds the bot's reckoning of the game's timers may be off
constexpr float kJumpClip = 0.6f;    // a jump clears traps this long
constexpr float kRollClip = 0.8f;    // a roll passes hurdles this long
constexpr float kTurnClip = 0.2f;    // a turn brings the run clip back this soon
constexpr float kSteering = 0.9f;    // sideways speed per g of tilt, as a share of speed

// The bot's own timings.
constexpr float kRollLead = 9.0f;   // units before a hurdle
constexpr int kRollSpread = 2;      // columns beside the line a hurdle is rolled under
constexpr float kLastRollLead = 3.0f;  // units before a hurdle the roll cannot wait any more
constexpr float kRearmTime = 0.08f;    // seconds the bot needs to arm a cleared turn again
constexpr float kClearAfter = 0.02f;   // seconds after a corner's entry a clear is harmless
constexpr int kAirRollRows = 2;     // a roll in the air drops the runner: only just before it lands
constexpr float kLeanSlack = 0.03f;  // g a lean must gain over none to be worth it
constexpr float kSafety = 0.05f;    // seconds a protection must outlast an entry by
constexpr float kArmReach = 70.0f;  // units before a corner's entry the turn is armed
constexpr int kSteerLook = 4;       // rows ahead the steering aims at
constexpr float kMaxSideBias = 0.004f;
constexpr float kLandingSearch = 40.0f;

// The road seen holds until the runner has gone this far on or its floor has changed
// height by this much; a turn and a corner entered have it look again at once. In
// between, the line is planned afresh every frame on the road as seen.
constexpr float kLookEvery = 10.0f;
constexpr float kFloorShift = 0.05f;

// Fumbles: the share of taps fumbled at skill 0 (it scales with 1 - skill), how long
// a late tap waits, and how long a missed one leaves the hands still.
constexpr float kFumbleAtZero = 0.5f;
constexpr float kLateMin = 0.1f, kLateMax = 0.45f;
constexpr float kMissed = 1.2f;
constexpr float kMissedShare = 0.3f;  // of fumbles
constexpr std::uint64_t kMistakeStream = 0x9e3779b97f4a7c15ULL;  // keeps their draws apart from the others

bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

int shownNumber(const engine::ui::Text* text, int fallback) {
    if (!text) return fallback;
    int value = fallback;
    const char* first = text->text.data();
    std::from_chars(first, first + text->text.size(), value);
    return value;
}

engine::GameObject* childButton(engine::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    std::vector<engine::ui::Button*> buttons;
    root->getComponentsInChildren(buttons);
    for (engine::ui::Button* b : buttons)
        if (b->gameObject().name() == name) return &b->gameObject();
    return nullptr;
}

engine::Vec3 flat(engine::Vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 0.0f ? v / length : engine::Vec3(0.0f, 0.0f, 1.0f);
}

// Seconds until a body h above the floor, rising at vy under gravity g, lands.
float timeToLand(float h, float vy, float g) {
    if (g <= 0.0f) return 0.0f;
    return (vy + std::sqrt(std::max(0.0f, vy * vy + 2.0f * g * std::max(0.0f, h)))) / g;
}

}  // namespace

Bot::Bot(std::uint64_t seed, float skill)
    : random_(seed), mistakes_(seed ^ kMistakeStream), skill_(std::clamp(skill, 0.0f, 1.0f)) {}

void Bot::act(engine::World& world, engine::FrameBuilder& hands, float seconds) {
    hands_.begin(hands);
    clock_ += seconds;
    now_ = engine::Time::time();
    noticeNewRun();
    if (answerPopups(world)) {
        hands_.lean(0);
        return;
    }
    PlayerScript* runner = engine::mayLack(PlayerScript::instance);  // none in the menu
    if (!runner || !runner->controller || GameManager::gameState != GameManager::GameState::Playing) {
        hands_.lean(0);
        lookAgain_ = true;  // a revive puts the runner back at a checkpoint
        return;
    }
    drive(world, *runner, seconds);
}

// --- popups ---

bool Bot::answerPopups(engine::World& world) {
    SaveMePopUp* offer = engine::mayLack(SaveMePopUp::Instance());  // none in the menu
    if (!offer) return pressPlay(world);
    if (shown(offer->saveMePopUp)) {
        if (waitedOn(*offer->saveMePopUp, kPopupSettle) && canPayRevive(*offer)) press(offer->saveMeBtn);
        return true;
    }
    if (shown(offer->gameOverPopUp)) {
        if (waitedOn(*offer->gameOverPopUp, kRestartDelay))
            press(childButton(offer->gameOverPopUp, "OnGameRestartButtonClicked"));
        return true;
    }
    popup_ = 0;
    return false;
}

// On the main menu: the play button starts a run, once the chest panel is closed.
bool Bot::pressPlay(engine::World& world) {
    if (auto* chest = engine::mayLack(world.findObjectOfType<Orvel::AdModule::ChestPanel>())) {  // shown or not
        engine::GameObject* close = ads::descendant(chest->gameObject(), "ClosePanel");
        if (close && waitedOn(chest->gameObject(), kPopupSettle)) press(close);
        return true;
    }
    for (engine::ui::Button* button : world.findObjectsOfType<engine::ui::Button>()) {
        engine::GameObject& object = button->gameObject();
        if (object.name() != "OnPlayButtonClicked" || !button->interactable()) continue;
        if (waitedOn(object, kPopupSettle)) press(&object);
        return true;
    }
    popup_ = 0;
    return false;
}

// Whether the popup has been on the screen this long, and a click on it is not too soon
// after the last one.
bool Bot::waitedOn(const engine::GameObject& popup, float seconds) {
    if (popup_ != popup.id()) {
        popup_ = popup.id();
        popupSince_ = clock_;
    }
    return clock_ - popupSince_ >= seconds && (lastClick_ < popupSince_ || clock_ - lastClick_ >= kClickRetry);
}

bool Bot::canPayRevive(const SaveMePopUp& offer) {
    const engine::GameObject* button = offer.saveMeBtn;
    const auto* selectable = button ? button->getComponent<engine::ui::Button>() : nullptr;
    if (!selectable || !selectable->interactable()) return false;
    const int price = shownNumber(offer.saveCoinText, -1);
    return price >= 0 && shownNumber(offer.coinText, 0) >= price;
}

void Bot::press(engine::GameObject* buttonObject) {
    const auto* rect = buttonObject ? buttonObject->getComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect || !shown(buttonObject)) return;
    const engine::ui::Rect r = rect->screenRect();
    std::uniform_real_distribution<float> spread(-kClickSpread, kClickSpread);
    const engine::Vec2 at = r.center() + engine::Vec2(spread(random_), spread(random_)) * r.size();
    if (hands_.click(at)) lastClick_ = clock_;
}

// --- running ---

// A new game scene starts a new run: the game's pending clears of the armed turn went
// with the old scene, while the armed turn itself carries over.
void Bot::noticeNewRun() {
    const GamePlayUI* hud = engine::mayLack(GamePlayUI::instance);  // none in the menu
    const std::uint32_t run = hud ? hud->gameObject().id() : 0;
    if (run == run_) return;
    run_ = run;
    resets_.clear();
    corner_ = 0;
    jumpUntil_ = rollUntil_ = 0.0f;
    heading_ = engine::Vec3(0.0f);
    lookAgain_ = true;
    std::uniform_real_distribution<float> bias(-kMaxSideBias, kMaxSideBias);
    sideBias_ = bias(random_);
}

void Bot::drive(engine::World& world, PlayerScript& runner, float seconds) {
    speed_ = std::max(runner.speed, 1.0f);
    pose_ = poseOf(world, runner);
    const bool turned = noticeTurn(pose_);
    const engine::Vec3 moved = pose_.feet - seenFrom_.feet;
    ahead_ = glm::dot(moved, seenFrom_.forward);
    aside_ = glm::dot(moved, seenFrom_.right);
    bot::PlanRequest request = startOf(runner, pose_);
    if (turned || viewIsStale(request)) {
        lookAgain(world);
        request = startOf(runner, pose_);
        planner_.prepare(view_, request);
    }
    plan_ = planner_.trace(view_, request);
    noticeCornerEntry(seconds);
    steer(seconds);
    if (!jumpOrRoll(runner, seconds)) armTurn(seconds);
}

// Looks at the road again from where the runner is now: its cells are sampled from the
// runner's own place.
void Bot::lookAgain(engine::World& world) {
    seenFrom_ = pose_;
    ahead_ = aside_ = 0.0f;
    view_.look(world.physics(), seenFrom_, PlayerScript::instance->gameObject());
    lookAgain_ = false;
}

// The road seen a few rows back, and the costs planned on it, still hold while the
// runner is on the same floor, short of a corner it had ahead and of the line's end, and
// jumps as far as then.
bool Bot::viewIsStale(const bot::PlanRequest& request) const {
    if (lookAgain_ || ahead_ < 0.0f || ahead_ >= kLookEvery) return true;
    if (std::abs(pose_.floorY - seenFrom_.floorY) > kFloorShift) return true;
    if (view_.corner() && !cornerAhead()) return true;
    if (request.startRow < planner_.firstRow() || request.startRow >= planner_.lastRow()) return true;
    return request.jumpRows != planner_.jumpRows();
}

// The planned row the runner is at now.
int Bot::rowNow() const { return RoadView::rowOf(ahead_); }

// The corner seen ahead, where it is from the runner now; none once the runner is in it.
std::optional<bot::Corner> Bot::cornerAhead() const {
    std::optional<bot::Corner> corner = view_.corner();
    if (!corner) return corner;
    bot::LocalBox& b = corner->box;
    b.s0 -= ahead_;
    b.s1 -= ahead_;
    b.l0 -= aside_;
    b.l1 -= aside_;
    if (b.s0 - pose_.radius <= bot::kEnteredCorner) corner.reset();
    return corner;
}

bot::RunnerPose Bot::poseOf(engine::World& world, const PlayerScript& runner) const {
    const engine::Transform& t = runner.transform();
    const engine::Aabb body = runner.controller->bounds();
    bot::RunnerPose pose;
    pose.feet = {t.position().x, body.min.y, t.position().z};
    pose.forward = flat(t.forward());
    pose.right = flat(t.right());
    pose.radius = 0.5f * std::max(body.max.x - body.min.x, body.max.z - body.min.z);
    pose.height = body.max.y - body.min.y;
    pose.floorY = body.min.y;
    if (runner.controller->isGrounded()) return pose;
    const auto below = world.physics().raycast(pose.feet + engine::Vec3(0.0f, 0.05f, 0.0f),
                                               engine::Vec3(0.0f, -1.0f, 0.0f), kLandingSearch, false);
    pose.floorY = below ? below->point.y : runner.baseHeight;
    return pose;
}

// On the floor the runner steers from where it stands; in the air only from where it
// lands, and it gets there on the sideways speed it took off with.
// The start is where the runner is in the view, which was seen from a little way back.
bot::PlanRequest Bot::startOf(const PlayerScript& runner, const bot::RunnerPose& pose) const {
    bot::PlanRequest request;
    request.radius = pose.radius;
    request.sideBias = sideBias_;
    float airtime = static_cast<float>(request.jumpRows) * RoadView::kRowStep / speed_;
    if (const PlayerConstants* tuning = engine::linked(PlayerConstants::instance); tuning && tuning->gravity > 0.0f) {
        airtime = 2.0f * tuning->jumpHeight / tuning->gravity;
        // A frame to see the landing, and the flight ends a little past the full rows.
        request.jumpRows = static_cast<int>(std::ceil(speed_ * airtime / RoadView::kRowStep));
        request.clipRows = static_cast<int>(speed_ * kJumpClip / RoadView::kRowStep);
        request.clearRows = static_cast<int>(std::lround(speed_ * kModeReset / RoadView::kRowStep));
    }
    const engine::Vec3 v = runner.velocity();
    request.drift = glm::dot(v, pose.right) * airtime / RoadView::kColStep;
    if (runner.controller->isGrounded()) {
        request.startRow = RoadView::rowOf(ahead_);
        request.startCol = RoadView::colOf(aside_);
        request.bodyKnown = true;
        request.inside = view_.bodyIn(ahead_, aside_, pose.radius);
        return request;
    }
    const float t = timeToLand(pose.feet.y - pose.floorY, v.y, runner.currentGravity());
    request.startRow = RoadView::rowOf(ahead_ + speed_ * t);
    request.startCol = RoadView::colOf(aside_ + glm::dot(v, pose.right) * t);
    return request;
}

// A turn brings the run clip back soon, which ends a roll or a jump's cover.
bool Bot::noticeTurn(const bot::RunnerPose& pose) {
    const bool turned = heading_ != engine::Vec3(0.0f) && glm::dot(heading_, pose.forward) < 0.5f;
    heading_ = pose.forward;
    if (!turned) return false;
    jumpUntil_ = std::min(jumpUntil_, now_ + kTurnClip);
    rollUntil_ = std::min(rollUntil_, now_ + kTurnClip);
    return true;
}

// The corner being approached is gone from the road ahead once the runner is in it:
// the game clears the armed turn a little later.
void Bot::noticeCornerEntry(float seconds) {
    const auto corner = cornerAhead();
    const std::uint32_t seen = corner ? corner->id : 0;
    // The game meets the trigger in the coming frame's physics at the latest.
    if (corner_ != 0 && seen != corner_ && cornerEntry_ < speed_ * 0.2f)
        resets_.push_back(now_ + seconds + kCornerReset);
    corner_ = seen;
    if (corner) cornerEntry_ = corner->box.s0 - pose_.radius;
}

// Leans so the runner's sideways speed carries it to the planned line a few rows on:
// from where it is on the floor, from where it lands in the air.
void Bot::steer(float seconds) {
    const int row = rowNow();
    const int from = std::max(plan_.startRow, row);
    const float here = from == row ? aside_ : RoadView::colL(plan_.colAt(from));
    const float offset = RoadView::colL(plan_.colAt(from + kSteerLook)) - here;
    const float wanted = std::clamp(offset / (kSteering * kSteerLook * RoadView::kRowStep),
                                    -engine::TiltEmulator::kMaxTilt, engine::TiltEmulator::kMaxTilt);
    const float tilt = engine::Input::acceleration().x;
    const float follow = 1.0f - std::exp(-3.0f * seconds / engine::TiltEmulator::kSettleSeconds);
    const auto miss = [&](int side) {
        return std::abs(tilt + (static_cast<float>(side) * engine::TiltEmulator::kMaxTilt - tilt) * follow - wanted);
    };
    const int side = miss(-1) < miss(1) ? -1 : 1;
    hands_.lean(miss(side) + kLeanSlack < miss(0) ? side : 0);
}

// The column the runner will be in at a planned row: the plan's once it can steer, the
// line of its flight from where it is before that.
int Bot::lineCol(int row, int now) const {
    if (row >= plan_.startRow || plan_.startRow <= now) return plan_.colAt(row);
    const int here = RoadView::colOf(aside_);
    const float along = static_cast<float>(row - now) / static_cast<float>(plan_.startRow - now);
    const float aside = static_cast<float>(plan_.colAt(plan_.startRow) - here);
    return here + static_cast<int>(std::lround(along * aside));
}

// How far ahead the line, or a line up to `spread` columns either side of it, gets into
// a trap or hurdle (as `sets` tells them apart) that it was not in, looking as far as a
// roll is ever timed for; INFINITY when it does not.
float Bot::entryNearLine(std::uint32_t (bot::RoadView::*sets)(int, int) const, int spread) const {
    const int now = std::max(0, rowNow());
    const int last = std::min(plan_.endRow, RoadView::rowOf(ahead_ + kRollLead) + 1);
    for (int row = now + 1; row <= last; ++row)
        for (int d = -spread; d <= spread; ++d) {
            const int col = std::clamp(lineCol(row, now) + d, 0, RoadView::kCols - 1);
            const int before = std::clamp(lineCol(row - 1, now) + d, 0, RoadView::kCols - 1);
            if ((view_.*sets)(row, col) & ~(view_.*sets)(row - 1, before)) return RoadView::rowS(row) - ahead_;
        }
    return INFINITY;
}


// Jumps where the line takes off; rolls shortly before the line enters a hurdle, unless
// a roll is still on, the jump clip has a trap yet to clear (a roll would end it) or the
// runner is still well up in the air.
bool Bot::jumpOrRoll(const PlayerScript& runner, float seconds) {
    const float pressAt = now_ + seconds;
    const bool grounded = runner.controller->isGrounded();
    // A roll costs little: it also covers a hurdle the runner only comes close to.
    const float hurdleIn = entryNearLine(&RoadView::hurdles, kRollSpread);
    const float trapIn = entryNearLine(&RoadView::traps, 0);
    const bool rolling = now_ + hurdleIn / speed_ + kSafety < rollUntil_;
    const bool clipNeeded = trapIn < hurdleIn && now_ + trapIn / speed_ < jumpUntil_;
    if (grounded && plan_.moveAt(plan_.startRow) == bot::Move::Jump && tap(engine::Key::Up)) {
        jumpUntil_ = pressAt + kJumpClip;
        // The jump's clip takes over from a roll's: the roll lasts until that one ends.
        if (rollUntil_ > pressAt) rollUntil_ = jumpUntil_;
    } else if (hurdleIn <= kRollLead && !rolling && !clipNeeded && plan_.startRow - rowNow() <= kAirRollRows &&
               (hurdleIn <= kLastRollLead || !clearsTurnTooLate(pressAt)) && tap(engine::Key::Down)) {
        rollUntil_ = pressAt + kRollClip;
        jumpUntil_ = 0.0f;
    } else {
        return false;
    }
    armed_ = 0;  // a jump or roll swipe replaces an armed turn
    resets_.push_back(pressAt + kModeReset);
    return true;
}

// Whether a jump or roll swipe now would have the game clear the armed turn too close
// before the corner ahead to arm it again.
bool Bot::clearsTurnTooLate(float pressAt) const {
    const auto corner = cornerAhead();
    if (!corner || corner->turn == 0) return false;
    const float clearLead = now_ + (corner->box.s0 - pose_.radius) / speed_ - (pressAt + kModeReset);
    return clearLead > -kClearAfter && clearLead < kRearmTime;
}

int Bot::armedTurn() {
    for (float reset : resets_)
        if (reset + kTimeSlack > armedAfter_ && reset + kTimeSlack <= now_) armed_ = 0;
    std::erase_if(resets_, [this](float reset) { return reset + kTimeSlack <= now_; });
    return armed_;
}

bool Bot::clearedBefore(float time) const {
    return std::any_of(resets_.begin(), resets_.end(),
                       [&](float reset) { return reset + kTimeSlack > now_ && reset - kTimeSlack <= time; });
}

// Arms the turn of the corner ahead once its way on is in sight, and again whenever the
// game has cleared it; never when a clear would come before the corner anyway.
void Bot::armTurn(float seconds) {
    const int armed = armedTurn();
    const auto corner = cornerAhead();
    if (!corner || corner->turn == 0) return;
    const float entry = corner->box.s0 - pose_.radius;
    if (entry > kArmReach || armed == corner->turn) return;
    if (clearedBefore(now_ + seconds + entry / speed_)) return;
    if (!tap(corner->turn < 0 ? engine::Key::Left : engine::Key::Right)) return;
    armed_ = corner->turn;
    armedAfter_ = now_;
}

// A swipe key tap, unless a fumble keeps the hands still.
bool Bot::tap(engine::Key key) {
    if (clock_ < stillUntil_ || fumbles()) return false;
    return hands_.tap(key);
}

// Whether this tap is fumbled; a fumble holds the hands still a while from now.
bool Bot::fumbles() {
    if (skill_ >= 1.0f) return false;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    if (unit(mistakes_) >= kFumbleAtZero * (1.0f - skill_)) return false;
    const bool missed = unit(mistakes_) < kMissedShare;
    stillUntil_ = clock_ + (missed ? kMissed : kLateMin + (kLateMax - kLateMin) * unit(mistakes_));
    return true;
}
