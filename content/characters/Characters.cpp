/*
 * Holds the table of playable runners and builds a chosen one into a scene. A builder function per
 * runner starts from the default build and changes proportions, colours and gait; the finished
 * kinds go into one list that is created on first use. The lookups and buildCharacter go through
 * the same clamped access to that list. Building runs in a fixed order: the jointed body, then the
 * runner's dress function, which hangs extra parts on the joints, then the clips. Compound hair
 * and hat meshes are cached by key, so copies of a runner share them.
 */
#include "content/characters/Characters.h"

#include <algorithm>
#include <cctype>

#include "content/characters/CharacterMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Animation.h"

namespace content {

using engine::GameObject;
namespace meshes = engine::meshes;

namespace {

// The object takes the name joint::kSwing because the clips find joints by name; under another
// name the accessory would hang stiff. The parts are added under the returned joint, so they turn
// about this point and not about their own centres.
GameObject& addSwingJoint(GameObject& parent, const Vec3& position, const Vec3& degrees) {
    GameObject& j = parent.scene().createObject(joint::kSwing, &parent);
    j.transform().setLocalPosition(position);
    j.transform().setLocalEulerAngles(degrees);
    return j;
}

// A girl with a swinging ponytail and a flared skirt.
void dressMia(const Rig& rig, const BodyShape& s) {
    // Head parts are measured in multiples of the head radius from the head's centre, so a changed
    // headRadius carries them along. Both values count from the head joint, which lies headCentre
    // below the middle of the head.
    const float r = s.headRadius, c = rig.headCentre;
    const Vec4 hair{0.47f, 0.25f, 0.12f, 1.0f};
    const auto ball = meshes::sphere(10, 16);
    // The sizes are baked into the mesh when the key is first asked for, and later calls get that
    // same mesh whatever their shape says. A second build with another head radius would therefore
    // need a key of its own.
    const auto hairMesh = sharedMesh("mia_hair", [&] {
        const Vec3 lock{0.45f * r, 1.3f * r, 0.9f * r};
        return meshes::compound("mia_hair", {{ball, placed({0, c + 0.025f, -0.03f}, {2.14f * r, 2.12f * r, 2.06f * r})},
                                             {ball, placed({0, c + 0.68f * r, 0.3f * r}, {1.9f * r, 0.8f * r, 1.3f * r})},
                                             {ball, placed({-0.86f * r, c - 0.15f * r, -0.05f * r}, lock)},
                                             {ball, placed({0.86f * r, c - 0.15f * r, -0.05f * r}, lock)}});
    });
    addPart(*rig.head, "Hair", hairMesh, {}, Vec3(1.0f), hair);
    // The model faces +z, so the negative z puts the joint at the back of the head. With the
    // default radius of 0.21 it sits about 0.116 above the head's centre and 0.193 behind it.
    GameObject& tail = addSwingJoint(*rig.head, {0, c + 0.55f * r, -0.92f * r}, {15, 0, 0});
    addPart(tail, "Ponytail", ball, {0, -0.15f, 0}, {0.13f, 0.34f, 0.12f}, hair);
    addPart(tail, "HairTie", meshes::torus(0.4f), {0, -0.01f, 0}, {0.09f, 0.06f, 0.09f}, {1.0f, 0.84f, 0.2f, 1.0f});
    // The frustum's radii are multiplied by the scale: 0.28 and 0.5 times 0.56 give a half width
    // of about 0.157 at the waist and 0.28 at the hem. Its height of 0.28 runs from 0.12 above the
    // hips joint to 0.16 below.
    addPart(*rig.hips, "Skirt", frustumMesh(0.28f, 0.5f), {0, -0.02f, 0}, {0.56f, 0.28f, 0.48f},
            {0.1f, 0.72f, 0.74f, 1.0f});
}

// A boy in a red cap with a striped shirt.
void dressJake(const Rig& rig, const BodyShape& s) {
    const float r = s.headRadius, c = rig.headCentre;
    const auto capMesh = sharedMesh("jake_cap", [&] {
        // The dome is half a ball of diameter 1, so a scale of 2.16 r gives a radius of 1.08 r,
        // just outside the head. Its flat side lies 0.25 r above the head's centre and its top at
        // 1.25 r.
        const auto crown = placed({0, c + 0.25f * r, -0.02f * r}, {2.16f * r, 2.0f * r, 2.16f * r});
        const auto peak = placed({0, c + 0.28f * r, 0.98f * r}, {1.6f * r, 0.1f * r, 1.1f * r}, {10, 0, 0});
        return meshes::compound("jake_cap", {{domeMesh(), crown}, {meshes::roundedBox(0.5f), peak}});
    });
    addPart(*rig.head, "Hair", meshes::sphere(10, 16), {0, c, -0.06f * r}, {2.06f * r, 1.9f * r, 2.0f * r},
            {0.25f, 0.15f, 0.08f, 1.0f});
    addPart(*rig.head, "Cap", capMesh, {}, Vec3(1.0f), {0.92f, 0.16f, 0.16f, 1.0f});
    // The extra 0.012 lets the band stand 0.006 proud of the chest on every side. At exactly the
    // chest's size the two surfaces would coincide and flicker. For a chest 0.4 wide the band is
    // 0.412.
    addPart(*rig.chest, "Stripe", meshes::roundedBox(0.3f), {0, s.chest.y * 0.55f, 0},
            {s.chest.x + 0.012f, 0.05f, s.chest.z + 0.012f}, {0.97f, 0.97f, 0.97f, 1.0f});
}

// A white robot with a screen face, glowing eyes and an antenna.
void dressRobo(const Rig& rig, const BodyShape& s) {
    const float r = s.headRadius, c = rig.headCentre;
    addPart(*rig.head, "Screen", meshes::roundedBox(0.4f), {0, c, 0.86f * r}, {1.7f * r, 1.2f * r, 0.2f * r},
            {0.08f, 0.1f, 0.16f, 1.0f});
    // Turned upside down so the swing that trails a hanging part behind trails this one too.
    GameObject& antenna = addSwingJoint(*rig.head, {0, c + r, 0}, {0, 0, 180});
    // The joint is turned 180 degrees about z, so its -y points up: a part at y = -0.06 stands
    // 0.06 above the joint, and the beacon at -0.13 ends up at the tip.
    addPart(antenna, "Stalk", meshes::cylinder(8), {0, -0.06f, 0}, {0.025f, 0.12f, 0.025f}, {0.55f, 0.58f, 0.64f, 1.0f});
    addPart(antenna, "Beacon", meshes::sphere(8, 12), {0, -0.13f, 0}, Vec3(0.07f), {1.0f, 0.28f, 0.2f, 1.0f}, {}, 0.8f);
    // Centred on the chest's front plane, so half of its 0.03 depth is sunk in and 0.015 shows.
    // The empty braces skip the rotation to reach the emission argument.
    addPart(*rig.chest, "Emblem", meshes::roundedBox(0.4f), {0, s.chest.y / 2 + 0.02f, s.chest.z / 2},
            {0.12f, 0.12f, 0.03f}, {0.2f, 0.62f, 1.0f, 1.0f}, {}, 0.6f);
}

// An older runner: white hair and beard, red headband, a backpack.
void dressGrandpa(const Rig& rig, const BodyShape& s) {
    const float r = s.headRadius, c = rig.headCentre;
    const auto ball = meshes::sphere(10, 16);
    const auto whiteHair = sharedMesh("grandpa_hair", [&] {
        const Vec3 brow{0.5f * r, 0.16f * r, 0.25f * r};
        return meshes::compound("grandpa_hair", {{ball, placed({0, c - 0.1f * r, -0.12f * r}, {2.08f * r, 1.4f * r, 1.9f * r})},
                                                 {ball, placed({0, c - 0.7f * r, 0.48f * r}, {1.55f * r, 1.1f * r, 1.1f * r})},
                                                 {ball, placed({0, c - 0.3f * r, 0.9f * r}, {0.9f * r, 0.3f * r, 0.3f * r})},
                                                 {ball, placed({-0.38f * r, c + 0.42f * r, 0.86f * r}, brow)},
                                                 {ball, placed({0.38f * r, c + 0.42f * r, 0.86f * r}, brow)}});
    });
    // These sizes are fixed numbers and not taken from the shape, so the cached mesh suits any
    // build; the placement of the part below does the fitting.
    const auto straps = sharedMesh("grandpa_straps", [] {
        const Vec3 strap{0.045f, 0.32f, 0.02f};
        return meshes::compound("grandpa_straps",
                                {{meshes::box(), placed({-0.1f, 0, 0}, strap)}, {meshes::box(), placed({0.1f, 0, 0}, strap)}});
    });
    addPart(*rig.head, "Beard", whiteHair, {}, Vec3(1.0f), {0.95f, 0.95f, 0.92f, 1.0f});
    addPart(*rig.head, "Headband", meshes::torus(0.25f), {0, c + 0.4f * r, 0}, {2.05f * r, 0.9f * r, 2.05f * r},
            {0.88f, 0.12f, 0.16f, 1.0f});
    // The pack hangs on the chest joint, so positions up the back count from there.
    const float back = s.chest.z / 2, base = rig.chestBase;
    // With a chest 0.28 deep, back is 0.14 and the pack's centre lies at z = -0.215. Half its
    // depth of 0.15 brings the front face to -0.14, flush with the back.
    addPart(*rig.chest, "Backpack", meshes::roundedBox(0.3f), {0, s.torso * 0.5f - base, -(back + 0.075f)},
            {0.3f, 0.36f, 0.15f}, {0.74f, 0.44f, 0.2f, 1.0f});
    // Spans z from -0.27 to -0.33 on that same chest, while the pack ends at -0.29, so the pocket
    // is sunk 0.02 into it and leaves no gap.
    addPart(*rig.chest, "Pocket", meshes::roundedBox(0.3f), {0, s.torso * 0.36f - base, -(back + 0.16f)},
            {0.22f, 0.14f, 0.06f}, {0.56f, 0.31f, 0.14f, 1.0f});
    addPart(*rig.chest, "Straps", straps, {0, s.torso * 0.62f - base, back + 0.005f}, Vec3(1.0f),
            {0.4f, 0.24f, 0.12f, 1.0f});
}

// A runner with the default build, colours and gait.
RunnerKind plain(const char* name, int price, void (*dress)(const Rig&, const BodyShape&)) {
    RunnerKind r;
    r.name = name;
    r.price = price;
    r.dress = dress;
    return r;
}

RunnerKind mia() {
    RunnerKind m = plain("Mia", 0, dressMia);
    m.shape.legWidth = 0.13f;
    m.shape.hipHalf = 0.085f;
    m.shape.chest = {0.34f, 0.26f, 0.22f};
    m.shape.waist = {0.27f, 0.22f, 0.2f};
    m.shape.shoulderHalf = 0.2f;
    m.shape.armWidth = 0.1f;
    m.shape.handSize = 0.11f;
    // The thighs share the skin colour for bare legs, while the pelvis below takes the skirt's
    // colour, so the body under the skirt does not show through as a different one. The skirt's
    // colour is written separately in dressMia and must be changed with it.
    m.colours.skin = m.colours.forearm = m.colours.hands = m.colours.thighs = {1.0f, 0.8f, 0.67f, 1.0f};
    m.colours.top = m.colours.waist = {0.98f, 0.42f, 0.52f, 1.0f};
    m.colours.pelvis = {0.1f, 0.72f, 0.74f, 1.0f};
    m.colours.shins = {0.98f, 0.98f, 0.98f, 1.0f};
    m.colours.shoes = {0.58f, 0.36f, 0.92f, 1.0f};
    m.colours.eyes = {0.22f, 0.12f, 0.08f, 1.0f};
    return m;
}

RunnerKind jake() {
    RunnerKind j = plain("Jake", 500, dressJake);
    j.colours.skin = j.colours.forearm = j.colours.hands = {0.88f, 0.64f, 0.47f, 1.0f};
    j.colours.top = j.colours.waist = {1.0f, 0.72f, 0.12f, 1.0f};
    j.colours.pelvis = j.colours.thighs = j.colours.shins = {0.22f, 0.38f, 0.72f, 1.0f};
    j.colours.shoes = {0.92f, 0.16f, 0.16f, 1.0f};
    return j;
}

RunnerKind robo() {
    RunnerKind b = plain("Robo", 1500, dressRobo);
    b.shape.boxHead = true;
    b.shape.headRadius = 0.2f;
    b.shape.chest = {0.44f, 0.32f, 0.28f};
    b.shape.waist = {0.28f, 0.22f, 0.22f};
    b.shape.shoulderHalf = 0.25f;
    b.shape.handSize = 0.13f;
    const Vec4 white{0.93f, 0.95f, 0.98f, 1.0f}, dark{0.28f, 0.31f, 0.36f, 1.0f};
    b.colours.skin = b.colours.top = b.colours.pelvis = b.colours.forearm = b.colours.shins = white;
    b.colours.waist = b.colours.hands = b.colours.thighs = dark;
    b.colours.shoes = {0.18f, 0.5f, 1.0f, 1.0f};
    b.colours.eyes = {0.35f, 1.0f, 1.0f, 1.0f};
    b.colours.eyeGlow = 1.0f;
    // The gait values not set here keep their defaults; less elbow bend, twist and bob than the
    // default make the run stiffer.
    b.gait.elbow = 70.0f;
    b.gait.twist = 4.0f;
    b.gait.bob = 0.03f;
    return b;
}

RunnerKind grandpa() {
    RunnerKind g = plain("Grandpa Joe", 3000, dressGrandpa);
    g.shape.chest = {0.42f, 0.28f, 0.28f};
    g.shape.waist = {0.38f, 0.26f, 0.3f};
    g.shape.headRadius = 0.2f;
    g.colours.skin = g.colours.hands = {0.95f, 0.74f, 0.6f, 1.0f};
    g.colours.top = g.colours.waist = g.colours.forearm = {0.18f, 0.6f, 0.36f, 1.0f};
    g.colours.pelvis = g.colours.thighs = {0.2f, 0.22f, 0.4f, 1.0f};
    g.colours.shins = {0.96f, 0.96f, 0.96f, 1.0f};
    g.colours.shoes = {0.45f, 0.48f, 0.55f, 1.0f};
    // Shorter swings of leg and arm than the default 42 and 50 degrees, with the upper body
    // leaning 16 degrees forward in place of 12.
    g.gait.stride = 36.0f;
    g.gait.armSwing = 42.0f;
    g.gait.lean = 16.0f;
    g.gait.bob = 0.04f;
    return g;
}

// Brings an index into range: with four kinds, -3 gives the first and 9 the last. The list must
// hold at least one kind, since std::clamp needs its upper bound not below its lower. The
// reference points into the vector, so adding a kind can invalidate it.
const RunnerKind& runner(int index) {
    return runnerKinds()[static_cast<size_t>(std::clamp(index, 0, characterCount() - 1))];
}

}  // namespace

// The order here is the runner's index everywhere, so new kinds belong at the end if existing
// indexes are to keep their meaning.
std::vector<RunnerKind>& runnerKinds() {
    static std::vector<RunnerKind> all{mia(), jake(), robo(), grandpa()};
    return all;
}

int characterCount() { return static_cast<int>(runnerKinds().size()); }

std::string characterName(int index) { return runner(index).name; }

int characterPrice(int index) { return runner(index).price; }

std::string characterNameKey(int index) {
    std::string key = "runner." + characterName(index);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold. The prefix passes through unchanged, being lower case already.
    for (char& c : key) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// The clips are added last: by then the dress function has made any swing joint they address, and
// the model is still at rest, as fitting the roll requires.
GameObject& buildCharacter(engine::Scene& scene, int index, GameObject* parent) {
    const RunnerKind& r = runner(index);
    const Rig rig = buildHumanoid(scene, parent, r.name, r.shape, r.colours);
    if (r.dress) r.dress(rig, r.shape);
    addRunnerClips(rig.model->addComponent<engine::Animation>(), r.shape, r.gait);
    return *rig.model;
}

}  // namespace content
