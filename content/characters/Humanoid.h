#pragma once
// A jointed humanoid made of primitives. Joints are empty objects placed at the pivots
// (hips, spine, chest, head, shoulders, elbows, hip joints, knees, ankles) so the clips can turn
// them; the visible parts hang under the joints as their own objects, scaled there.
// The model stands on y = 0 at its root and faces +z.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

using engine::Vec3;
using engine::Vec4;

// Proportions in world units.
struct BodyShape {
    float hipHeight = 0.86f;   // hip joints above the ground
    float thigh = 0.4f;
    float shin = 0.36f;        // the ankle ends up hipHeight - thigh - shin above the ground
    float legWidth = 0.15f;
    float hipHalf = 0.095f;    // hip joints either side of the middle
    float torso = 0.44f;       // spine joint to the neck
    Vec3 chest{0.4f, 0.28f, 0.25f};
    Vec3 waist{0.32f, 0.24f, 0.22f};
    float shoulderHalf = 0.22f;
    float upperArm = 0.26f;
    float forearm = 0.24f;
    float armWidth = 0.115f;
    float handSize = 0.12f;
    float headRadius = 0.21f;
    bool boxHead = false;      // a rounded block instead of a ball
    Vec3 shoe{0.15f, 0.1f, 0.28f};
};

struct Palette {
    Vec4 skin{1.0f, 0.8f, 0.66f, 1.0f};
    Vec4 top{0.9f, 0.3f, 0.3f, 1.0f};      // chest and upper arms
    Vec4 waist{0.9f, 0.3f, 0.3f, 1.0f};
    Vec4 forearm{1.0f, 0.8f, 0.66f, 1.0f};
    Vec4 hands{1.0f, 0.8f, 0.66f, 1.0f};
    Vec4 pelvis{0.2f, 0.3f, 0.6f, 1.0f};
    Vec4 thighs{0.2f, 0.3f, 0.6f, 1.0f};
    Vec4 shins{0.2f, 0.3f, 0.6f, 1.0f};
    Vec4 shoes{0.95f, 0.95f, 0.95f, 1.0f};
    Vec4 eyes{0.12f, 0.1f, 0.12f, 1.0f};
    float eyeGlow = 0.0f;  // emission of the eyes
};

// The joints of a built humanoid, for adding a character's own parts. Index 0 is the
// character's left (-x), 1 its right (+x).
struct Rig {
    engine::GameObject* model = nullptr;
    engine::GameObject* hips = nullptr;
    engine::GameObject* spine = nullptr;
    engine::GameObject* chest = nullptr;  // carries the shoulders and the head
    engine::GameObject* head = nullptr;
    engine::GameObject* upperArm[2] = {};
    engine::GameObject* lowerArm[2] = {};
    engine::GameObject* upperLeg[2] = {};
    engine::GameObject* lowerLeg[2] = {};
    engine::GameObject* foot[2] = {};
    float headCentre = 0.0f;  // height of the head's centre above the head joint
    float chestBase = 0.0f;   // height of the chest joint above the spine joint
};

// Joint names the clips address.
namespace joint {
inline constexpr const char* kHips = "Hips";
inline constexpr const char* kSpine = "Spine";
inline constexpr const char* kChest = "Chest";
inline constexpr const char* kHead = "Head";
inline constexpr const char* kUpperArm[2] = {"UpperArmL", "UpperArmR"};
inline constexpr const char* kLowerArm[2] = {"LowerArmL", "LowerArmR"};
inline constexpr const char* kUpperLeg[2] = {"UpperLegL", "UpperLegR"};
inline constexpr const char* kLowerLeg[2] = {"LowerLegL", "LowerLegR"};
inline constexpr const char* kFoot[2] = {"FootL", "FootR"};
// A dangling accessory (ponytail, antenna) that the clips swing about its joint.
inline constexpr const char* kSwing = "Swing";
}  // namespace joint

Rig buildHumanoid(engine::Scene& scene, engine::GameObject* parent, const std::string& name, const BodyShape& shape,
                  const Palette& colours);

// Adds a visible part under a joint: a mesh placed, turned (Euler degrees) and scaled there.
engine::MeshRenderer& addPart(engine::GameObject& joint, const std::string& name, engine::MeshPtr mesh,
                              const Vec3& position, const Vec3& scale, const Vec4& colour, const Vec3& degrees = {},
                              float emission = 0.0f);

}  // namespace content
