/*
 * Builds the three power-up prefabs as a shared frame with a different model inside. frame tags
 * the root, gives it the trigger, clean-up child, beam and halo, and returns a holder that bobs
 * and spins; a model function then adds its shapes to that holder. The root stands above the road,
 * so heights in frame are written as height over the road minus kRootHeight.
 */
#include "content/track/PowerUps.h"

#include "content/track/TrackArt.h"
#include "content/track/TrackLayout.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "runner/Tags.h"
#include "track/DestroyPowerUp.h"
#include "track/RotationScript.h"
#include "track/TranslationScript.h"

namespace content::track {
namespace {

namespace meshes = engine::meshes;

// Must match the height at which the generator places the root, or the trigger, model and halo all
// shift off the road together.
constexpr float kRootHeight = 8.0f;
constexpr float kModelHeight = 0.55f * kRunnerHeight;

Material glow(const Vec4& c, float emission = 0.85f) { return {c, emission}; }

// The root, its trigger down to the road, the bobbing and spinning holder, the beam and
// the clean-up; returns the holder the model is built in (upright, facing -z).
GameObject& frame(GameObject& root, const std::string& tag, const Vec4& tint) {
    root.setTag(tag);
    auto& hit = root.addComponent<engine::Collider>();
    hit.isTrigger = true;
    // The trigger belongs to the root, not to the bobbing node, so it keeps still while the model
    // moves. It is centred on the model's rest height and reaches 2.2 above and below it.
    hit.setCenter({0, kModelHeight - kRootHeight, 0});
    hit.setSize({3.4f, 4.4f, 3.4f});
    node(root, "CleanUp", Vec3(0.0f)).addComponent<DestroyPowerUp>();
    // A pale beam of the power-up's colour, so the model itself stands out against it.
    const Vec4 pale = 0.45f * tint + Vec4(0.55f, 0.55f, 0.55f, 0.55f);
    // The mix keeps alpha at 1 and lifts weak channels most: a tint channel of 0.2 becomes 0.64,
    // while 1.0 stays 1.0.
    shape(root, "Beam", meshes::cylinder(10), glow(pale, 0.5f), {0, 4.5f + kModelHeight - kRootHeight, 0},
          {0.25f, 9.0f, 0.25f});
    // Lies 0.05 above the road so that the two surfaces don't coincide and flicker.
    shape(root, "Halo", meshes::disc(24), glow(tint, 0.7f), {0, 0.05f - kRootHeight, 0}, {3.4f, 1, 3.4f});

    // Bobbing and spinning sit on separate nodes, so the turn never changes the direction of the
    // swing.
    GameObject& bob = node(root, "Bob", {0, kModelHeight - kRootHeight, 0});
    auto& swing = bob.addComponent<TranslationScript>();
    swing.translate = true;
    swing.angle = -90;  // up and down
    swing.distance = 0.35f;
    swing.speed = 4;
    // The spinner's z axis points up, so its turn about z is a turn about the vertical.
    GameObject& spin = node(bob, "Spin", Vec3(0.0f), {-90, 0, 0});
    auto& turn = spin.addComponent<RotationScript>();
    turn.rotate = true;
    turn.speed = 3;
    // The 90 degrees cancel the spinner's -90, so model functions can work with y up.
    return node(spin, "Model", Vec3(0.0f), {90, 0, 0});
}

void magnetModel(GameObject& m) {
    const Material red = glow({1.0f, 0.15f, 0.12f, 1});
    const Material steel = glow({0.85f, 0.9f, 1.0f, 1}, 0.6f);
    // The bend is at the bottom and overlaps the legs, so the magnet opens upwards with its steel
    // tips on top.
    shape(m, "Bend", meshes::roundedBox(0.25f), red, {0, -0.55f, 0}, {2.2f, 0.65f, 0.65f});
    for (float x : {-0.8f, 0.8f}) {
        shape(m, "Leg", meshes::box(), red, {x, 0.3f, 0}, {0.6f, 1.4f, 0.6f});
        shape(m, "Tip", meshes::box(), steel, {x, 1.35f, 0}, {0.64f, 0.5f, 0.64f});
    }
}

void boostModel(GameObject& m) {
    const Material violet = glow({0.75f, 0.3f, 1.0f, 1});
    const Material pale = glow({1.0f, 0.85f, 1.0f, 1}, 0.9f);
    shape(m, "Top", meshes::cone(6), violet, {0, 0.55f, 0}, {1.7f, 1.1f, 1.7f});
    // Turned upside down to mirror the top cone across y = 0, which makes a six-sided gem.
    shape(m, "Bottom", meshes::cone(6), violet, {0, -0.55f, 0}, {1.7f, 1.1f, 1.7f}, {180, 0, 0});
    shape(m, "Ring", meshes::torus(0.12f, 20, 8), pale, Vec3(0.0f), {2.6f, 2.6f, 2.6f}, {90, 0, 0});
}

void shieldModel(GameObject& m) {
    const Material blue = glow({0.15f, 0.75f, 1.0f, 1});
    const Material gold = glow({1.0f, 0.85f, 0.3f, 1}, 0.7f);
    shape(m, "Plate", meshes::roundedBox(0.25f), blue, {0, 0.25f, 0}, {2.0f, 1.8f, 0.7f});
    shape(m, "Point", meshes::cone(4), blue, {0, -0.9f, 0}, {1.45f, 1.0f, 0.5f}, {180, 45, 0});
    // The cross is put on both faces because the model spins. The plate is 0.7 thick, so bars
    // centred at 0.38 sink 0.02 into it and stand out by 0.08.
    for (float side : {-1.0f, 1.0f}) {
        shape(m, "Bar", meshes::box(), gold, {0, 0.3f, side * 0.38f}, {0.3f, 1.3f, 0.1f});
        shape(m, "Cross", meshes::box(), gold, {0, 0.55f, side * 0.38f}, {1.2f, 0.3f, 0.1f});
    }
}

}  // namespace

engine::Prefab magnetPowerUp() {
    // The tint given here colours only the beam and the halo; the model function sets its own
    // materials.
    return {"Magnet", [](GameObject& root) { magnetModel(frame(root, tag::kMagnetPower, {1.0f, 0.2f, 0.15f, 1})); }};
}

engine::Prefab boostPowerUp() {
    return {"ScoreBooster", [](GameObject& root) { boostModel(frame(root, tag::kBoostPower, {0.75f, 0.3f, 1.0f, 1})); }};
}

engine::Prefab shieldPowerUp() {
    return {"Shield", [](GameObject& root) { shieldModel(frame(root, tag::kShield, {0.2f, 0.8f, 1.0f, 1})); }};
}

std::vector<engine::Prefab> powerUpTemplates() { return {magnetPowerUp(), boostPowerUp(), shieldPowerUp()}; }

}  // namespace content::track
