/*
 * Builds a humanoid as a tree of unscaled joint objects and hangs scaled, coloured meshes under
 * them. The trunk joints come first, from the hips up to the head, because the body parts, arms
 * and legs are then attached to them through the shared Rig. Sizes come from the BodyShape and
 * colours from the Palette, and the filled Rig goes back to the caller, who can add more parts to
 * the same joints.
 */
#include "content/characters/Humanoid.h"

#include <cmath>
#include <vector>

#include "content/characters/CharacterMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace content {

using engine::GameObject;
using engine::MeshPtr;
namespace meshes = engine::meshes;

// The scale sits on the new child object and never on the joint, so it cannot stretch the limbs
// further down the chain.
engine::MeshRenderer& addPart(GameObject& joint, const std::string& name, MeshPtr mesh, const Vec3& position,
                              const Vec3& scale, const Vec4& colour, const Vec3& degrees, float emission) {
    GameObject& part = joint.scene().createObject(name, &joint);
    part.transform().setLocalPosition(position);
    part.transform().setLocalEulerAngles(degrees);
    part.transform().setLocalScale(scale);
    return part.addComponent<engine::MeshRenderer>(std::move(mesh), engine::Material{.color = colour, .emission = emission});
}

namespace {

// The name is what the clips look up, so it has to be one of the joint constants. The angles give
// the joint its rest turn.
GameObject& addJoint(GameObject& parent, const char* name, const Vec3& position, const Vec3& degrees = {}) {
    GameObject& j = parent.scene().createObject(name, &parent);
    j.transform().setLocalPosition(position);
    j.transform().setLocalEulerAngles(degrees);
    return j;
}

// Two oval eyes and a smile of small beads below them, in one mesh centred between the
// eyes; the beads follow the face, a ball of radius 0.98 r or a flat front.
MeshPtr faceMesh(float r, bool flatFront) {
    // The key holds both inputs of the mesh, radius and front, so two different faces do not share
    // one entry.
    const std::string key = "face_" + std::to_string(r) + (flatFront ? "_flat" : "_round");
    return sharedMesh(key, [&] {
        const Vec3 eye{0.2f * r, 0.28f * r, 0.12f * r};
        std::vector<meshes::Part> parts{{meshes::sphere(8, 12), placed({-0.36f * r, 0, 0}, eye)},
                                        {meshes::sphere(8, 12), placed({0.36f * r, 0, 0}, eye)}};
        // Seen from the eyes, the head's centre is 0.1 r down and 0.9 r back.
        constexpr int kBeads = 7;
        // Seven beads at -60, -40 ... 60 degrees. The middle one is lowest at y = -0.5 r, the end
        // ones sit at -0.43 r, which curves the mouth upwards.
        for (int i = 0; i < kBeads; ++i) {
            const float a = glm::radians(-60.0f + 120.0f * static_cast<float>(i) / (kBeads - 1));
            const float x = 0.24f * r * std::sin(a);
            const float y = -0.36f * r - 0.14f * r * std::cos(a);
            const float dy = y + 0.1f * r;
            // Solves the ball's equation for depth, 0.96 being about 0.98 squared. For the middle
            // bead dy = -0.4 r, so z = sqrt(0.8) r - 0.9 r, about -0.006 r.
            const float z = flatFront ? 0.0f : std::sqrt(0.96f * r * r - x * x - dy * dy) - 0.9f * r;
            parts.push_back({meshes::sphere(6, 8), placed({x, y, z}, Vec3(0.075f * r))});
        }
        return meshes::compound(key, parts);
    });
}

void buildTorsoAndHead(Rig& rig, const BodyShape& s, const Palette& c) {
    const MeshPtr rounded = meshes::roundedBox(0.3f);
    // Wide enough to cover both legs: with the default shape 0.19 + 0.15 + 0.03 = 0.37.
    addPart(*rig.hips, "Pelvis", rounded, {0, 0.02f, 0}, {2 * s.hipHalf + s.legWidth + 0.03f, 0.17f, s.waist.z * 0.95f},
            c.pelvis);
    addPart(*rig.spine, "Waist", rounded, {0, s.waist.y / 2, 0}, s.waist, c.waist);
    addPart(*rig.chest, "Torso", rounded, {0, s.chest.y / 2, 0}, s.chest, c.top);
    const float r = s.headRadius;
    rig.headCentre = 0.05f + r;
    addPart(*rig.head, "Neck", meshes::cylinder(12), {0, 0.03f, 0}, {0.12f, 0.1f, 0.12f}, c.skin);
    if (s.boxHead)
        addPart(*rig.head, "Face", meshes::roundedBox(0.3f), {0, rig.headCentre, 0}, {2.1f * r, 2 * r, 1.9f * r}, c.skin);
    else
        addPart(*rig.head, "Face", meshes::sphere(12, 18), {0, rig.headCentre, 0}, {2 * r, 2.04f * r, 1.96f * r}, c.skin);
    // The block's front is at 0.95 r, so 0.97 r puts the face just before it. The ball needs 0.9
    // r, the distance faceMesh assumes.
    const float eyesFront = s.boxHead ? 0.97f * r : 0.9f * r;
    addPart(*rig.head, "Eyes", faceMesh(r, s.boxHead), {0, rig.headCentre + 0.1f * r, eyesFront}, Vec3(1.0f), c.eyes, {},
            c.eyeGlow);
}

void buildArm(Rig& rig, int i, const BodyShape& s, const Palette& c) {
    const float side = i == 0 ? -1.0f : 1.0f;
    rig.upperArm[i] = &addJoint(*rig.chest, joint::kUpperArm[i], {side * s.shoulderHalf, s.chest.y - 0.07f, 0},
                                {0, 0, side * 6.0f});
    addPart(*rig.upperArm[i], "Sleeve", limbMesh(s.upperArm, s.armWidth * 1.12f), {}, Vec3(1.0f), c.top);
    rig.lowerArm[i] = &addJoint(*rig.upperArm[i], joint::kLowerArm[i], {0, -s.upperArm, 0});
    addPart(*rig.lowerArm[i], "Forearm", limbMesh(s.forearm, s.armWidth), {}, Vec3(1.0f), c.forearm);
    // The centre is 0.3 of the hand's size below the wrist, so the hand overlaps the forearm and
    // leaves no gap.
    addPart(*rig.lowerArm[i], "Hand", meshes::sphere(8, 12), {0, -s.forearm - s.handSize * 0.3f, 0.01f},
            Vec3(s.handSize), c.hands);
}

void buildLeg(Rig& rig, int i, const BodyShape& s, const Palette& c) {
    const float side = i == 0 ? -1.0f : 1.0f;
    rig.upperLeg[i] = &addJoint(*rig.hips, joint::kUpperLeg[i], {side * s.hipHalf, 0, 0});
    addPart(*rig.upperLeg[i], "Thigh", limbMesh(s.thigh, s.legWidth * 1.08f), {}, Vec3(1.0f), c.thighs);
    rig.lowerLeg[i] = &addJoint(*rig.upperLeg[i], joint::kLowerLeg[i], {0, -s.thigh, 0});
    addPart(*rig.lowerLeg[i], "Shin", limbMesh(s.shin, s.legWidth), {}, Vec3(1.0f), c.shins);
    rig.foot[i] = &addJoint(*rig.lowerLeg[i], joint::kFoot[i], {0, -s.shin, 0});
    // Default shape: 0.86 - 0.4 - 0.36 = 0.1. The shoe's centre is then 0.05 - 0.1 = -0.05 from
    // the ankle, and its sole meets the ground.
    const float ankle = s.hipHeight - s.thigh - s.shin;
    addPart(*rig.foot[i], "Shoe", meshes::roundedBox(0.35f), {0, s.shoe.y / 2 - ankle, s.shoe.z * 0.22f}, s.shoe,
            c.shoes);
}

}  // namespace

Rig buildHumanoid(engine::Scene& scene, GameObject* parent, const std::string& name, const BodyShape& s,
                  const Palette& c) {
    Rig rig;
    rig.model = &scene.createObject(name, parent);
    rig.hips = &addJoint(*rig.model, joint::kHips, {0, s.hipHeight, 0});
    rig.spine = &addJoint(*rig.hips, joint::kSpine, {0, 0.05f, 0});
    // Puts the head joint exactly torso above the spine joint: by default 0.44 - 0.28 = 0.16, plus
    // the chest's 0.28. A chest taller than the torso would make this negative.
    rig.chestBase = s.torso - s.chest.y;
    rig.chest = &addJoint(*rig.spine, joint::kChest, {0, rig.chestBase, 0});
    rig.head = &addJoint(*rig.chest, joint::kHead, {0, s.chest.y, 0});
    buildTorsoAndHead(rig, s, c);
    for (int i = 0; i < 2; ++i) {
        buildArm(rig, i, s, c);
        buildLeg(rig, i, s, c);
    }
    return rig;
}

}  // namespace content
