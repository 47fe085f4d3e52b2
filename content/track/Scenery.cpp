/*
 * Adds the decoration around the road, all of it without colliders. A moving piece is an empty
 * node that carries a motion script, with its shapes as children, so they move as one.
 * dressStraight() spreads the pieces along a straight and draws each choice from hash01(), so the
 * same coordinates give the same scenery every time.
 */
#include "content/track/Scenery.h"

#include "content/track/TrackLayout.h"
#include "engine/core/GameObject.h"
#include "track/LookAtCamera.h"
#include "track/RotationScript.h"
#include "track/SimpleTranslation.h"
#include "track/StartGate.h"
#include "track/TranslationScript.h"

namespace content::track {
namespace {

namespace meshes = engine::meshes;

const Material kLanternGlow{{1.0f, 0.93f, 0.7f, 1}, 0.85f};
const Material kFlagBlue{{0.2f, 0.45f, 0.9f, 1}, 0.1f};
const Material kFlagWhite{{0.95f, 0.95f, 0.98f, 1}, 0.1f};
const Material kBalloonRed{{0.9f, 0.3f, 0.35f, 1}, 0.1f};
const Material kBalloonBlue{{0.3f, 0.6f, 0.95f, 1}, 0.1f};
const Material kBird{{0.15f, 0.15f, 0.2f, 1}};
const Material kCloud{{1.0f, 1.0f, 1.0f, 1}, 0.55f};

// Swings up and down by `distance` at speed/6 units per second.
void bob(GameObject& o, float distance, float speed) {
    auto& swing = o.addComponent<TranslationScript>();
    swing.translate = true;
    swing.angle = -90;
    swing.distance = distance;
    swing.speed = speed;
}

}  // namespace

void lantern(GameObject& root, const Vec3& at) {
    GameObject& l = node(root, "Lantern", at);
    bob(l, 0.6f, 2.5f);
    shape(l, "Paper", meshes::sphere(8, 12), kLanternGlow, Vec3(0.0f), {1.3f, 1.6f, 1.3f});
    shape(l, "Cap", meshes::cylinder(10), colour::kTrunk, {0, 0.85f, 0}, {0.7f, 0.2f, 0.7f});
}

void flag(GameObject& root, const Vec3& at, const Material& cloth) {
    // The pole is 10 tall and centred 5 up, so `at` is its foot.
    shape(root, "FlagPole", meshes::cylinder(8), colour::kWhite, at + Vec3(0, 5, 0), {0.3f, 10, 0.3f});
    // The cloth hangs beside the pole and swings round it to face the camera.
    GameObject& banner = node(root, "Banner", at + Vec3(0, 8.4f, 0));
    banner.addComponent<LookAtCamera>();
    // The cloth reaches from 0.1 to 2.7 along x, which leaves the node's origin on the pole's axis
    // as the point it turns about.
    shape(banner, "Cloth", meshes::box(), cloth, {1.4f, 0, 0}, {2.6f, 2.2f, 0.1f});
    // Set forward to stand 0.035 proud of the cloth's -z face; level with it, the two surfaces
    // would flicker.
    shape(banner, "Stripe", meshes::box(), kFlagWhite, {1.4f, 0, -0.06f}, {2.6f, 0.45f, 0.05f});
}

void windmill(GameObject& root, const Vec3& at) {
    shape(root, "MillTower", meshes::cylinder(10), colour::kWhite, at + Vec3(0, 9, 0), {5, 18, 5});
    shape(root, "MillRoof", meshes::cone(10), colour::kRoof, at + Vec3(0, 20, 0), {6, 4, 6});
    // The hub faces the road (-z); turning about its own z turns the sails.
    GameObject& hub = node(root, "Sails", at + Vec3(0, 16, -3));
    auto& turn = hub.addComponent<RotationScript>();
    turn.rotate = true;
    turn.speed = 1.2f;
    for (int i = 0; i < 4; ++i)
        shape(hub, "Sail", meshes::box(), colour::kFenceWhite, Vec3(0.0f), {1.6f, 22, 0.2f},
              {0, 0, 45.0f + 90.0f * static_cast<float>(i)});
    shape(hub, "Hub", meshes::sphere(6, 10), colour::kTrunk, Vec3(0.0f), Vec3(1.4f));
}

void balloon(GameObject& root, const Vec3& at, const Material& envelope) {
    // `at` lies between the basket and the envelope, and both swing with this node.
    GameObject& b = node(root, "Balloon", at);
    bob(b, 3.0f, 5.0f);
    shape(b, "Envelope", meshes::sphere(10, 14), envelope, {0, 4, 0}, {8, 9, 8});
    shape(b, "Basket", meshes::box(), colour::kTrunk, {0, -2.2f, 0}, {1.8f, 1.4f, 1.8f});
}

void birds(GameObject& root, const Vec3& at) {
    GameObject& flock = node(root, "Birds", at);
    auto& fly = flock.addComponent<SimpleTranslation>();
    fly.direction = {1, 0, 0.3f};
    fly.speed = 7;
    // One bird leads and two pairs trail 3 and 6 units behind it along x, in a V.
    const Vec3 places[] = {{0, 0, 0}, {-3, 1, -2}, {-3, -1, 2}, {-6, 0.5f, -4}, {-6, -0.5f, 4}};
    for (const Vec3& p : places)
        for (float side : {-1.0f, 1.0f})
            shape(flock, "Wing", meshes::box(), kBird, p + Vec3(0, 0, side * 0.7f), {0.5f, 0.1f, 1.4f},
                  {side * 20, 0, 0});
}

void cloud(GameObject& root, const Vec3& at, float size) {
    GameObject& c = node(root, "Cloud", at);
    auto& drift = c.addComponent<SimpleTranslation>();
    drift.direction = {1, 0, 0};
    drift.speed = 0.6f;
    const Vec3 puffs[] = {{0, 0, 0}, {1.1f, -0.2f, 0.3f}, {-1.0f, -0.25f, -0.2f}, {0.4f, 0.45f, 0}};
    // Size scales the gaps as well as the puffs, so they overlap equally in a cloud of any size.
    for (const Vec3& p : puffs)
        shape(c, "Puff", meshes::sphere(6, 10), kCloud, p * (6 * size), Vec3(9 * size, 6 * size, 7 * size));
}

void startArch(GameObject& root, float z) {
    GameObject& arch = node(root, "StartArch", {0, 0, z});
    for (float x : {-kRoadHalf - 1.5f, kRoadHalf + 1.5f})
        shape(arch, "Column", meshes::roundedBox(0.3f), colour::kCurbTeal, {x, 5, 0}, {1.6f, 10, 1.6f});
    // Ten checks 1.6 wide run from -8 to 8 in two rows between y = 9.5 and 11.5; the parity of i +
    // row alternates the colours both ways.
    for (int i = 0; i < 10; ++i)
        for (int row = 0; row < 2; ++row)
            shape(arch, "Check", meshes::box(), (i + row) % 2 ? colour::kWhite : colour::kDangerDark,
                  {-7.2f + 1.6f * static_cast<float>(i), 11.0f - 1.0f * static_cast<float>(row), 0}, {1.6f, 1.0f, 0.4f});
    node(arch, "Gate", Vec3(0.0f)).addComponent<StartGate>();
}

void dressStraight(GameObject& root, float x, float z0, float z1) {
    // From 0 to 100 this puts lanterns at 20 and 70, and flags at 45 and 95 on the opposite side.
    for (float z = z0 + 20; z < z1 - 10; z += 50) {
        const float side = hash01(x, z, 7) < 0.5f ? -1.0f : 1.0f;
        lantern(root, {x + side * (kRoadHalf + 4), 5.5f, z});
        // 0.4 beyond the road's edge and 1 up is the middle of the top of the curb that straight()
        // builds.
        flag(root, {x - side * (kRoadHalf + 0.4f), 1, z + 25}, hash01(x, z, 8) < 0.5f ? kFlagBlue : kBalloonRed);
    }
    // The first cloud comes 40 units in, so a straight of 40 or less has none and one of 100 has
    // one.
    for (float z = z0 + 40; z < z1; z += 90) {
        const float side = hash01(x, z, 15) < 0.5f ? -1.0f : 1.0f;
        cloud(root, {x + side * (40 + 80 * hash01(x, z, 16)), 38 + 20 * hash01(x, z, 17), z},
              0.7f + 0.6f * hash01(x, z, 18));
    }
    // One draw settles both sides: the windmill goes to `far` and the balloon, on about 60 percent
    // of straights, to the other.
    const float far = hash01(x, z0, 9) < 0.5f ? -1.0f : 1.0f;
    windmill(root, {x + far * (70 + 40 * hash01(x, z0, 10)), kGroundY, (z0 + z1) / 2});
    if (hash01(x, z1, 11) < 0.6f)
        balloon(root, {x - far * (60 + 50 * hash01(x, z1, 12)), 18 + 10 * hash01(x, z1, 13), z1 - 30},
                hash01(x, z1, 14) < 0.5f ? kBalloonRed : kBalloonBlue);
}

}  // namespace content::track
