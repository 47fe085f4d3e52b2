// The guard who chases the runner.
#include <cmath>

#include "content/characters/CharacterClips.h"
#include "content/characters/CharacterMeshes.h"
#include "content/characters/Characters.h"
#include "content/characters/Humanoid.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

namespace content {

using engine::AnimationClip;
using engine::GameObject;
using engine::Pose;
namespace meshes = engine::meshes;

namespace {

// Half size of a cube around the guard's feet that holds it in any pose at the size the
// game shows it: out of every camera's sight, its joints need not be posed.
constexpr float kCullRadius = 6.0f;

// The leg values depend on each other: the ankle comes out at 0.94 - 0.44 - 0.39 = 0.11, the same
// as the shoe's height, so the sole rests on y = 0. Change a leg length without hipHeight and the
// guard floats or sinks. The chest joint lands 0.5 - 0.34 = 0.16 above the spine joint, and the
// 0.26 waist reaches past it, so no gap shows between them.
BodyShape guardShape() {
    BodyShape s;
    s.hipHeight = 0.94f;
    s.thigh = 0.44f;
    s.shin = 0.39f;
    s.legWidth = 0.17f;
    s.hipHalf = 0.11f;
    s.torso = 0.5f;
    s.chest = {0.54f, 0.34f, 0.32f};
    s.waist = {0.46f, 0.26f, 0.3f};
    s.shoulderHalf = 0.3f;
    s.upperArm = 0.29f;
    s.forearm = 0.27f;
    s.armWidth = 0.14f;
    s.handSize = 0.13f;
    s.headRadius = 0.2f;
    s.shoe = {0.17f, 0.11f, 0.3f};
    return s;
}

Palette guardColours() {
    Palette c;
    c.skin = {0.72f, 0.5f, 0.36f, 1.0f};
    c.top = c.forearm = {0.14f, 0.2f, 0.4f, 1.0f};
    c.waist = {0.1f, 0.1f, 0.12f, 1.0f};
    c.pelvis = c.thighs = c.shins = {0.1f, 0.12f, 0.2f, 1.0f};
    c.shoes = c.hands = {0.08f, 0.08f, 0.09f, 1.0f};
    return c;
}

// Peaked cap with a badge, dark glasses and a reflective band across the chest.
void dressGuard(const Rig& rig, const BodyShape& s) {
    // Cap and glasses are sized in head radii, so they follow a change of headRadius. headCentre
    // is filled in by buildHumanoid, which must have run first.
    const float r = s.headRadius, c = rig.headCentre;
    addPart(*rig.head, "CapCrown", frustumMesh(0.5f, 0.42f), {0, c + 0.72f * r, -0.04f * r}, {2.4f * r, 0.55f * r, 2.5f * r},
            {0.12f, 0.16f, 0.32f, 1.0f}, {-6, 0, 0});
    addPart(*rig.head, "CapPeak", meshes::roundedBox(0.5f), {0, c + 0.45f * r, 0.95f * r}, {1.6f * r, 0.1f * r, 0.9f * r},
            {0.05f, 0.05f, 0.06f, 1.0f}, {12, 0, 0});
    addPart(*rig.head, "Badge", meshes::roundedBox(0.4f), {0, c + 0.75f * r, 1.08f * r}, {0.35f * r, 0.3f * r, 0.1f * r},
            {1.0f, 0.8f, 0.25f, 1.0f}, {-6, 0, 0}, 0.35f);
    addPart(*rig.head, "Shades", meshes::roundedBox(0.4f), {0, c + 0.04f, 0.88f * r}, {1.6f * r, 0.32f * r, 0.3f * r},
            {0.04f, 0.04f, 0.05f, 1.0f});
    // The band is 0.014 wider and deeper than the chest, so it stands out by 0.007 on each side
    // and the torso does not hide it.
    addPart(*rig.chest, "Band", meshes::roundedBox(0.3f), {0, s.chest.y * 0.45f, 0},
            {s.chest.x + 0.014f, 0.055f, s.chest.z + 0.014f}, {0.85f, 0.95f, 0.2f, 1.0f});
}

// Hands on hips, looking left and right.
AnimationClip guardIdle() {
    constexpr float kLength = 3.0f;
    return {"Idle", kLength, engine::WrapMode::Loop, 1.0f, [](float t, Pose& p) {
                // One full turn in 3 seconds, so the last pose equals the first and the loop has
                // no jump.
                const float a = 6.2831853f * t / kLength;
                for (int i = 0; i < 2; ++i) {
                    const float side = i == 0 ? -1.0f : 1.0f;
                    p.rotate(joint::kUpperArm[i], Vec3(10.0f, 0, side * 38.0f));
                    p.rotate(joint::kLowerArm[i], Vec3(-60.0f, side * -20.0f, side * -70.0f));
                    p.rotate(joint::kUpperLeg[i], Vec3(0, 0, side * 5.0f));
                    // Undoes the 5 degree spread of the leg, which keeps the soles level.
                    p.rotate(joint::kFoot[i], Vec3(0, 0, side * -5.0f));
                }
                // At twice the angle the spine sways two times per look left and right, between
                // -3.5 and -0.5 degrees.
                p.rotate(joint::kSpine, Vec3(-2.0f + 1.5f * std::sin(2 * a), 0, 0));
                p.rotate(joint::kHead, Vec3(0, 35.0f * std::sin(a), 0));
            }};
}

}  // namespace

GameObject& buildChaser(engine::Scene& scene, GameObject* parent) {
    const BodyShape shape = guardShape();
    const Rig rig = buildHumanoid(scene, parent, "Guard", shape, guardColours());
    dressGuard(rig, shape);
    Gait gait;
    gait.stride = 46.0f;
    gait.armSwing = 62.0f;
    gait.elbow = 90.0f;
    gait.lean = 18.0f;
    gait.bob = 0.06f;
    auto& animator = rig.model->addComponent<engine::Animator>();
    animator.cullRadius = kCullRadius;
    animator.addClip(guardIdle());
    animator.addClip(runClip("Run", gait));
    // The state names repeat the clip names. Run has no condition, so it plays once "idle" is
    // false.
    animator.addState("Idle", "idle", true);
    animator.addState("Run");
    animator.setBool("idle", true);
    return *rig.model;
}

}  // namespace content
