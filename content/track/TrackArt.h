#pragma once
// The road's look: its colours and the small helpers every piece is built with.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "runner/Tags.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace content::track {

using engine::GameObject;
using engine::Material;
using engine::MeshPtr;
using engine::Vec3;
using engine::Vec4;

// What kills is red and orange, what pays is gold, the road itself is warm stone.
namespace colour {
inline const Material kRoadA{{0.62f, 0.57f, 0.5f, 1}};
inline const Material kRoadB{{0.55f, 0.5f, 0.44f, 1}};
inline const Material kLaneMark{{0.85f, 0.84f, 0.8f, 1}};
inline const Material kCurbWhite{{0.94f, 0.94f, 0.96f, 1}};
inline const Material kCurbTeal{{0.16f, 0.55f, 0.66f, 1}};
inline const Material kPillar{{0.62f, 0.57f, 0.5f, 1}};
inline const Material kPlank{{0.55f, 0.36f, 0.2f, 1}};
inline const Material kRope{{0.86f, 0.76f, 0.55f, 1}};
inline const Material kTower{{0.45f, 0.42f, 0.47f, 1}};
inline const Material kWagon{{0.78f, 0.12f, 0.08f, 1}, 0.1f};
inline const Material kWagonBand{{1.0f, 0.52f, 0.08f, 1}, 0.35f};
inline const Material kWheel{{0.12f, 0.1f, 0.1f, 1}};
inline const Material kDanger{{1.0f, 0.4f, 0.04f, 1}, 0.35f};
inline const Material kDangerDark{{0.16f, 0.1f, 0.08f, 1}};
inline const Material kFenceRed{{0.9f, 0.1f, 0.08f, 1}, 0.25f};
inline const Material kFenceWhite{{0.97f, 0.95f, 0.92f, 1}, 0.15f};
inline const Material kSpike{{1.0f, 0.22f, 0.04f, 1}, 0.7f};
inline const Material kSpikeBase{{0.3f, 0.08f, 0.05f, 1}};
inline const Material kGapShade{{0.1f, 0.08f, 0.08f, 1}};
inline const Material kCoin{{1.0f, 0.78f, 0.16f, 1}, 0.45f};
inline const Material kSign{{1.0f, 0.86f, 0.1f, 1}, 0.9f, false};
inline const Material kSignBoard{{0.1f, 0.12f, 0.16f, 1}, 0.0f, false};
inline const Material kGrassA{{0.34f, 0.58f, 0.3f, 1}};
inline const Material kGrassB{{0.41f, 0.64f, 0.32f, 1}};
inline const Material kGrassC{{0.5f, 0.68f, 0.34f, 1}};
inline const Material kField{{0.78f, 0.7f, 0.36f, 1}};
inline const Material kTrunk{{0.42f, 0.28f, 0.16f, 1}};
inline const Material kLeaves{{0.2f, 0.45f, 0.22f, 1}};
inline const Material kWhite{{0.96f, 0.96f, 0.96f, 1}};
inline const Material kRoof{{0.7f, 0.24f, 0.18f, 1}};
}  // namespace colour

// A child of `parent` drawn with `mesh`, placed, turned (Euler degrees) and scaled.
GameObject& shape(GameObject& parent, const std::string& name, const MeshPtr& mesh, const Material& material,
                  const Vec3& position, const Vec3& scale, const Vec3& degrees = Vec3(0.0f));
// An empty child, placed and turned.
GameObject& node(GameObject& parent, const std::string& name, const Vec3& position,
                 const Vec3& degrees = Vec3(0.0f));
// A child carrying a box collider centred on `position`.
engine::Collider& volume(GameObject& parent, const std::string& name, const Vec3& position, const Vec3& size,
                         bool trigger, const std::string& tag = tag::kUntagged);

// A repeatable pseudo-random number in [0, 1) from a position and a salt, so scenery
// is the same on every run without drawing from the game's random numbers.
float hash01(float x, float z, int salt);

}  // namespace content::track
