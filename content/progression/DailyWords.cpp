/*
 * Turns a fixed word list into Words records and draws their letters from one set of pen lines.
 * glyph gives a letter's lines on a small grid, and strokes centres and scales them; from there
 * letterTile paints a flat tile, while buildLetter makes a solid bar of each stroke for the road
 * pickup. dailyWords itself draws nothing: it stores prefabs and a tile function that do the work
 * when they are called.
 */
#include "content/progression/DailyWords.h"

#include <cmath>
#include <string>

#include "content/track/TrackArt.h"
#include "content/track/TrackLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/SpriteShapes.h"
#include "runner/OnCollisionWithPlayer.h"
#include "runner/Tags.h"
#include "track/RotationScript.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using Polyline = std::vector<Vec2>;

// Capitals A to Z only: glyph has no lines for other characters, so their pickup would be a halo
// and a trigger with no letter in it.
const char* const kWords[] = {
    "RUNNER", "JUMP",  "COINS",  "BRIDGE", "TURN",  "ROLL",   "MAGNET", "SHIELD", "SPEED",
    "DASH",   "TRACK", "ROAD",   "CASTLE", "GUARD", "TOWER",  "RIVER",  "FOREST", "STONE",
    "GOLD",   "BOOST", "LEAP",   "SPRINT", "TRAIN", "CHASE",  "ESCAPE", "HERO",   "QUEST",
    "PATH",   "WAGON", "BEND",   "SWIPE",  "FLASH", "GLORY",  "STAR",   "ROCKET", "TIGER",
};

// Each letter as pen lines on a grid 4 wide and 6 high, origin at the bottom left.
std::vector<Polyline> glyph(char letter) {
    // The first point is repeated at the end to close the outline, as a polyline is not closed by
    // itself. O and Q share it.
    const Polyline ring{{1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {1, 0}};
    // The stem and upper loop shared by B, P and R; B adds a lower loop from {3, 3} and R a leg
    // from {2, 3}.
    const Polyline bowl{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}};
    switch (letter) {
        // The crossbar ends on the legs: at height 2.3 the left leg is at x = 2 * 2.3 / 6, about
        // 0.77.
        case 'A': return {{{0, 0}, {2, 6}, {4, 0}}, {{0.8f, 2.3f}, {3.2f, 2.3f}}};
        case 'B': return {bowl, {{3, 3}, {4, 2}, {4, 1}, {3, 0}, {0, 0}}};
        case 'C': return {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}}};
        case 'D': return {{{0, 0}, {0, 6}, {2, 6}, {4, 4}, {4, 2}, {2, 0}, {0, 0}}};
        case 'E': return {{{4, 6}, {0, 6}, {0, 0}, {4, 0}}, {{0, 3}, {3, 3}}};
        case 'F': return {{{4, 6}, {0, 6}, {0, 0}}, {{0, 3}, {3, 3}}};
        case 'G': return {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 3}, {2, 3}}};
        case 'H': return {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}};
        case 'I': return {{{2, 0}, {2, 6}}, {{1, 6}, {3, 6}}, {{1, 0}, {3, 0}}};
        case 'J': return {{{4, 6}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}};
        case 'K': return {{{0, 0}, {0, 6}}, {{4, 6}, {0, 2.5f}}, {{1.4f, 3.6f}, {4, 0}}};
        case 'L': return {{{0, 6}, {0, 0}, {4, 0}}};
        case 'M': return {{{0, 0}, {0, 6}, {2, 3}, {4, 6}, {4, 0}}};
        case 'N': return {{{0, 0}, {0, 6}, {4, 0}, {4, 6}}};
        case 'O': return {ring};
        case 'P': return {bowl};
        // The tail runs slightly outside the grid, so a Q reaches a little past the nominal letter
        // height.
        case 'Q': return {ring, {{2.5f, 1.5f}, {4.2f, -0.2f}}};
        case 'R': return {bowl, {{2, 3}, {4, 0}}};
        case 'S':
            return {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 4}, {1, 3}, {3, 3}, {4, 2}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}};
        case 'T': return {{{0, 6}, {4, 6}}, {{2, 6}, {2, 0}}};
        case 'U': return {{{0, 6}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 6}}};
        case 'V': return {{{0, 6}, {2, 0}, {4, 6}}};
        case 'W': return {{{0, 6}, {1, 0}, {2, 4}, {3, 0}, {4, 6}}};
        case 'X': return {{{0, 0}, {4, 6}}, {{0, 6}, {4, 0}}};
        case 'Y': return {{{0, 6}, {2, 3}, {4, 6}}, {{2, 3}, {2, 0}}};
        case 'Z': return {{{0, 6}, {4, 6}, {0, 0}, {4, 0}}};
        default: return {};
    }
}

// The letter's pen lines centred on the origin, `height` tall.
std::vector<engine::ui::Stroke> strokes(char letter, float height) {
    // The grid is 6 high, so a tile letter 1.15 tall has cells of about 0.19 and is about 0.77
    // wide.
    const float unit = height / 6.0f;
    // A line of n points gives n - 1 strokes, so the nine points of an O give eight. Taking away
    // (2, 3), the middle of the grid, puts the letter's centre on the origin, which lets the
    // pickup spin in place.
    std::vector<engine::ui::Stroke> out;
    for (const Polyline& line : glyph(letter))
        for (size_t i = 1; i < line.size(); ++i)
            out.push_back({(line[i - 1] - Vec2(2, 3)) * unit, (line[i] - Vec2(2, 3)) * unit});
    return out;
}

const Vec4 kGreyTile{0.36f, 0.39f, 0.50f, 1.0f};
const Vec4 kGreyInk{0.70f, 0.73f, 0.82f, 1.0f};
const Vec4 kGreenTile{0.22f, 0.70f, 0.30f, 1.0f};
const Vec4 kGreenInk{1.0f, 1.0f, 1.0f, 1.0f};

// Height of the pickup's root above the road. Parts are placed relative to the root, so a height
// above the road has this taken off: the halo, 0.05 above the road, sits at -6.95.
constexpr float kRootHeight = 7.0f;
constexpr float kLetterHeight = 0.9f * track::kRunnerHeight;
constexpr float kPen = 0.6f * kLetterHeight / 6.0f;  // stroke width
constexpr float kCheckSeconds = 1.0f;

// Destroys the pickup once the runner has left it behind the camera.
class LetterCleanUp : public engine::Component {
public:
    // Checked once a second rather than every frame, so a letter may linger for up to about a
    // second after it has been passed.
    void start() override {
        invokeRepeating("CheckBehindCamera", kCheckSeconds, kCheckSeconds, [this] { CheckBehindCamera(); });
    }

private:
    void CheckBehindCamera() {
        const engine::Camera* camera = engine::Camera::main();
        // Compares world z, which works because the run goes along +z. Without a main camera the
        // letter stays until a later check finds one.
        if (!camera || transform().position().z >= camera->transform().position().z) return;
        engine::World::current().destroy(gameObject());
    }
};

// One pen line as a bar in the letter's plane. The letter faces -z, toward a runner
// coming along +z, so x runs the other way round to read left to right.
void bar(GameObject& parent, const engine::ui::Stroke& s, const track::Material& material) {
    const Vec2 from{-s.from.x, s.from.y};
    const Vec2 to{-s.to.x, s.to.y};
    const Vec2 mid = 0.5f * (from + to);
    const Vec2 along = to - from;
    // The box is long along x, so the stroke's angle from the x axis is the turn it needs: an
    // upright stroke gives 90 or -90 degrees, which look the same on a box.
    const float degrees = glm::degrees(std::atan2(along.y, along.x));
    // The extra pen width lengthens the bar by half a pen at each end, so bars that meet at a
    // corner overlap instead of leaving a notch.
    track::shape(parent, "Stroke", engine::meshes::box(), material, {mid.x, mid.y, 0},
                 {glm::length(along) + kPen, kPen, kPen * 0.8f}, {0, 0, degrees});
}

// The root carries the trigger and the scripts, and only the children are drawn, so the spin turns
// the letter but leaves the trigger box still.
void buildLetter(GameObject& root, char letter) {
    root.setTag(tag::kUntagged);
    auto& hit = root.addComponent<engine::Collider>();
    hit.isTrigger = true;
    const float centre = 0.55f * track::kRunnerHeight - kRootHeight;
    hit.setCenter({0, centre, 0});
    hit.setSize({3.6f, 4.6f, 3.0f});
    root.addComponent<OnCollisionWithPlayer>();
    root.addComponent<LetterCleanUp>();
    const track::Material ink{{0.25f, 1.0f, 0.45f, 1}, 0.9f};
    const track::Material halo{{0.55f, 1.0f, 0.65f, 1}, 0.7f};
    track::shape(root, "Halo", engine::meshes::disc(24), halo, {0, 0.05f - kRootHeight, 0}, {3.2f, 1, 3.2f});
    // The spinner's z axis points up, so its turn about z is a turn about the vertical.
    GameObject& spin = track::node(root, "Spin", {0, centre, 0}, {-90, 0, 0});
    auto& turn = spin.addComponent<RotationScript>();
    turn.rotate = true;
    turn.speed = 1.5f;
    // Turns back the spinner's quarter turn, so the letter stands upright while the turn about the
    // vertical happens between the two nodes.
    GameObject& model = track::node(spin, "Letter", Vec3(0.0f), {90, 0, 0});
    for (const engine::ui::Stroke& s : strokes(letter, kLetterHeight)) bar(model, s, ink);
}

}  // namespace

engine::ui::SpritePtr letterTile(char letter, bool collected) {
    // The key holds everything that changes the picture, so the grey and green tiles of one letter
    // are kept apart. Another input to the painting would have to join it.
    const std::string key = std::string("letter ") + letter + (collected ? " green" : " grey");
    return engine::ui::sprites::painted(key, [=] {
        return engine::ui::shapes::strokeTile(strokes(letter, 1.15f), 0.085f, collected ? kGreenTile : kGreyTile,
                                              collected ? kGreenInk : kGreyInk);
    });
}

// The letter is captured by value, since the prefab is built long after this call has returned.
engine::Prefab letterPickup(char letter) {
    return {std::string("Letter ") + letter, [letter](GameObject& root) { buildLetter(root, letter); }};
}

std::vector<Words> dailyWords() {
    std::vector<Words> list;
    for (const char* text : kWords) {
        Words word;
        // The three lists run in parallel, one entry per letter in spelling order, and must stay
        // the same length. Repeated letters get entries of their own: RUNNER has six, with
        // separate flags for its two Ns and two Rs.
        for (const char* c = text; *c; ++c) {
            word.Alphabets.push_back(*c);
            word.CollectableAlphabets.push_back(letterPickup(*c));
            word.IsAlphabetPicked.push_back(false);
        }
        word.paintTile = letterTile;
        list.push_back(std::move(word));
    }
    return list;
}

}  // namespace content
