#pragma once
// The endless road of the "GamePlay" scene: the platform chain with its templates, the
// coin pack factory, the power-up generator, the coin pool and the ground below.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class CoinSpawner;
class ObjectPooling;
class PlatformManager;
class PowerUpGenerator;

namespace content {

struct Track {
    PlatformManager* platforms = nullptr;
    CoinSpawner* coinPacks = nullptr;
    PowerUpGenerator* powerUps = nullptr;
    ObjectPooling* coinPool = nullptr;
    engine::GameObject* ground = nullptr;
};

// Builds the track's managers in the scene; the road itself grows from the first frame.
// The runner should stand at the origin facing +z (on the first platform), and the tuning
// table's lanes at -4, 0, 4.
Track buildTrack(engine::Scene& scene);

}  // namespace content
