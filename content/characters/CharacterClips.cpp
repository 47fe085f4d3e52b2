#include "content/characters/CharacterClips.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using engine::AnimationClip;
using engine::Pose;
using engine::Quat;
using engine::Transform;
using engine::WrapMode;

namespace {

constexpr float kTau = 6.2831853f;

float smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Rises over [in0, in1] and falls over [out0, out1].
float envelope(float t, float in0, float in1, float out0, float out1) {
    return smooth(in0, in1, t) * (1.0f - smooth(out0, out1, t));
}

float side(int i) { return i == 0 ? -1.0f : 1.0f; }

// Turns the hips by `rotation` about `pivot` (model space) instead of about the hip joint.
void turnHipsAbout(Pose& pose, const Vec3& hipJoint, const Vec3& pivot, const Quat& rotation) {
    pose.rotate(joint::kHips, rotation);
    pose.offset(joint::kHips, pivot + rotation * (hipJoint - pivot) - hipJoint);
}


AnimationClip idleClip(const std::string& name) {
    constexpr float kLength = 2.4f;
    return {name, kLength, WrapMode::Loop, 1.0f, [](float t, Pose& p) {
                const float a = kTau * t / kLength;
                const float breathe = std::sin(a);
                for (int i = 0; i < 2; ++i) {
                    p.rotate(joint::kUpperArm[i], Vec3(-4.0f, 0, side(i) * (6.0f + 2.0f * breathe)));
                    p.rotate(joint::kLowerArm[i], Vec3(-14.0f - 4.0f * breathe, 0, 0));
                }
                p.rotate(joint::kSpine, Vec3(1.5f + 1.5f * breathe, 0, 0));
                p.rotate(joint::kHead, Vec3(-2.0f + 2.0f * breathe, 12.0f * std::sin(a + 1.0f), 0));
                p.offset(joint::kHips, Vec3(0.012f * std::sin(a), -0.008f * (1.0f + breathe), 0));
                p.rotate(joint::kSwing, Vec3(8.0f + 4.0f * breathe, 0, 6.0f * std::sin(a + 1.0f)));
            }};
}

AnimationClip jumpClip(const std::string& name) {
    return {name, 0.6f, WrapMode::Once, 1.0f, [](float t, Pose& p) {
                const float k = envelope(t, 0.0f, 0.16f, 0.36f, 0.6f);
                // Knees pulled up (the leading one higher), arms reaching up and forward.
                p.rotate(joint::kUpperLeg[0], Vec3(-95.0f * k, 0, -4.0f * k));
                p.rotate(joint::kLowerLeg[0], Vec3(115.0f * k, 0, 0));
                p.rotate(joint::kUpperLeg[1], Vec3(-55.0f * k, 0, 4.0f * k));
                p.rotate(joint::kLowerLeg[1], Vec3(125.0f * k, 0, 0));
                for (int i = 0; i < 2; ++i) {
                    p.rotate(joint::kFoot[i], Vec3(25.0f * k, 0, 0));
                    p.rotate(joint::kUpperArm[i], Vec3((i == 0 ? -160.0f : -125.0f) * k, 0, side(i) * 18.0f * k));
                    p.rotate(joint::kLowerArm[i], Vec3(-20.0f * k, 0, 0));
                }
                p.rotate(joint::kSpine, Vec3(14.0f * k, 0, 0));
                p.rotate(joint::kHead, Vec3(-18.0f * k, 0, 0));
                p.offset(joint::kHips, Vec3(0, 0.1f * k, 0));
                p.rotate(joint::kSwing, Vec3(-30.0f * k, 0, 0));
            }};
}

// The roll's ball: knees to the chest, back rounded, chin down, arms round the shins.
void curl(Pose& p, float amount) {
    for (int i = 0; i < 2; ++i) {
        p.rotate(joint::kUpperLeg[i], Vec3(-140.0f * amount, 0, side(i) * 8.0f * amount));
        p.rotate(joint::kLowerLeg[i], Vec3(150.0f * amount, 0, 0));
        p.rotate(joint::kFoot[i], Vec3(20.0f * amount, 0, 0));
        p.rotate(joint::kUpperArm[i], Vec3(-45.0f * amount, 0, side(i) * 14.0f * amount));
        p.rotate(joint::kLowerArm[i], Vec3(-100.0f * amount, 0, 0));
    }
    p.rotate(joint::kSpine, Vec3(45.0f * amount, 0, 0));
    p.rotate(joint::kChest, Vec3(45.0f * amount, 0, 0));
    p.rotate(joint::kHead, Vec3(55.0f * amount, 0, 0));
    p.rotate(joint::kSwing, Vec3(-40.0f * amount, 0, 0));  // folded in against the head
}

// Every vertex of the model's parts, in the model's own space.
std::vector<Vec3> modelPoints(const engine::GameObject& model) {
    std::vector<engine::MeshRenderer*> parts;
    model.getComponentsInChildren(parts, true);
    const engine::Mat4 toModel = glm::inverse(model.transform().localToWorld());
    std::vector<Vec3> points;
    for (const engine::MeshRenderer* r : parts) {
        if (!r->mesh) continue;
        const engine::Mat4 m = toModel * r->transform().localToWorld();
        for (const engine::Vertex& v : r->mesh->vertices) points.push_back(Vec3(m * engine::Vec4(v.position, 1.0f)));
    }
    return points;
}

// The body curled up for a roll: its centre relative to the hip joint at rest, in the
// model's space, and the radius of the circle it sweeps turning about that centre.
struct Tuck {
    Vec3 centre{0.0f};
    float radius = 0.5f;
};

// Curls the model (built at rest) for a moment to measure its tuck, then puts it back.
Tuck measureTuck(engine::GameObject& model) {
    engine::AnimationPlayer player;
    player.add({"Curl", 1.0f, WrapMode::Loop, 1.0f, [](float, Pose& p) { curl(p, 1.0f); }});
    player.add({"Rest", 1.0f, WrapMode::Loop, 1.0f, [](float, Pose& p) { curl(p, 0.0f); }});
    const Transform* hips = model.transform().find(joint::kHips);
    const Vec3 hipJoint = hips ? hips->localPosition() : Vec3(0.0f);
    player.play("Curl");
    player.advance(model.transform(), 0.0f);
    const std::vector<Vec3> points = modelPoints(model);
    player.play("Rest");
    player.advance(model.transform(), 0.0f);
    if (points.empty()) return {};
    // The ball turns about x, so only its side view (y and z) matters.
    Vec3 lo = points.front(), hi = points.front();
    for (const Vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vec3 centre{0.0f, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    float radius = 0.0f;
    for (const Vec3& p : points) radius = std::max(radius, glm::length(Vec3(0, p.y, p.z) - centre));
    return {centre - hipJoint, radius};
}

AnimationClip rollClip(const std::string& name, const BodyShape& shape, const Tuck& tuck) {
    const Vec3 hipJoint{0, shape.hipHeight, 0};
    return {name, 0.8f, WrapMode::Once, 1.0f, [hipJoint, tuck](float t, Pose& p) {
                const float amount = envelope(t, 0.0f, 0.12f, 0.66f, 0.8f);
                const float spin = smooth(0.06f, 0.7f, t);
                curl(p, amount);
                // The ball sinks to the ground and turns a full forward somersault about
                // its own centre.
                const Quat turn = glm::angleAxis(kTau * spin, engine::kRight);
                const Vec3 ballCentre = hipJoint + tuck.centre;
                const Vec3 ground{0, tuck.radius, 0};
                turnHipsAbout(p, hipJoint, ballCentre, turn);
                p.offset(joint::kHips, (ground - ballCentre) * amount);
            }};
}

AnimationClip deathClip(const std::string& name, const BodyShape& shape) {
    const Vec3 hipJoint{0, shape.hipHeight, 0};
    const float backHalf = shape.chest.z * 0.5f;
    return {name, 1.2f, WrapMode::Once, 1.0f, [hipJoint, backHalf](float t, Pose& p) {
                // Topples backwards about the heels, faster and faster, and settles with a
                // bounce; the pivot sits at the height of the back once it lies down.
                const float fall = std::min(t / 0.55f, 1.0f);
                const float after = std::max(t - 0.55f, 0.0f);
                const float bounce = 6.0f * std::exp(-7.0f * after) * std::sin(14.0f * after);
                const float angle = -88.0f * fall * fall + bounce;
                const float fling = smooth(0.05f, 0.5f, t);
                for (int i = 0; i < 2; ++i) {
                    p.rotate(joint::kUpperArm[i], Vec3(-40.0f * fling, 0, side(i) * 75.0f * fling));
                    p.rotate(joint::kLowerArm[i], Vec3(-25.0f * fling, 0, 0));
                    p.rotate(joint::kUpperLeg[i], Vec3((i == 0 ? -28.0f : -6.0f) * fling, 0, side(i) * 6.0f * fling));
                    p.rotate(joint::kLowerLeg[i], Vec3((i == 0 ? 40.0f : 8.0f) * fling, 0, 0));
                }
                p.rotate(joint::kHead, Vec3(-20.0f * fling, 15.0f * fling, 0));
                p.rotate(joint::kSpine, Vec3(-6.0f * fling, 0, 0));
                p.rotate(joint::kSwing, Vec3(-50.0f * fling, 0, 0));
                const Vec3 heels{0, backHalf, 0};
                turnHipsAbout(p, hipJoint, heels, engine::eulerDegrees(angle, 0, 0));
            }};
}

}  // namespace

AnimationClip runClip(const std::string& name, const Gait& g) {
    return {name, g.period, WrapMode::Loop, 1.0f, [g](float t, Pose& p) {
                const float a = kTau * t / g.period;
                const float s = std::sin(a);
                for (int i = 0; i < 2; ++i) {
                    // The left leg leads while s > 0; the right one half a cycle later.
                    const float lead = i == 0 ? s : -s;
                    const float phase = i == 0 ? a : a + kTau / 2;
                    const float through = 0.5f + 0.5f * std::cos(phase + 0.4f);
                    const float knee = 10.0f + g.knee * through * through;
                    p.rotate(joint::kUpperLeg[i], Vec3(-g.stride * lead - 8.0f, 0, 0));
                    p.rotate(joint::kLowerLeg[i], Vec3(knee, 0, 0));
                    p.rotate(joint::kFoot[i], Vec3(0.3f * (knee - 10.0f) - 5.0f, 0, 0));
                    p.rotate(joint::kUpperArm[i], Vec3(g.armSwing * lead - 8.0f, 0, side(i) * 5.0f));
                    p.rotate(joint::kLowerArm[i], Vec3(-g.elbow + 12.0f * lead, 0, 0));
                }
                p.rotate(joint::kSpine, Vec3(g.lean, -g.twist * s, 0));
                p.rotate(joint::kHips, Vec3(0, 0.5f * g.twist * s, 0));
                p.rotate(joint::kHead, Vec3(-0.6f * g.lean, 0.5f * g.twist * s, 0));
                p.offset(joint::kHips, Vec3(0, g.bob * std::abs(s) - 0.05f, 0));
                p.rotate(joint::kSwing, Vec3(25.0f + 18.0f * std::sin(2 * a), 0, 12.0f * s));
            }};
}

void addRunnerClips(engine::Animation& animation, const BodyShape& shape, const Gait& gait) {
    animation.addClip(idleClip("Idle"));
    animation.addClip(runClip("Run_d1", gait));
    animation.addClip(jumpClip("Jump_d1"));
    animation.addClip(rollClip("Roll_d1", shape, measureTuck(animation.gameObject())));
    animation.addClip(deathClip("DeathOne_d1", shape));
    animation.defaultClip = "Idle";
}

}  // namespace content
