#include "content/track/Track.h"

#include "content/track/CoinPacks.h"
#include "content/track/Platforms.h"
#include "content/track/PowerUps.h"
#include "content/track/TrackLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "runner/Tags.h"
#include "track/CoinSpawner.h"
#include "track/ObjectPooling.h"
#include "track/ObjectPoolingManager.h"
#include "track/PlatformManager.h"
#include "track/PowerUpGenerator.h"
#include "track/UpperCoinsScript.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec3;

// Seven platforms on the road at a time and four spares to draw from.
constexpr int kPoolSize = 11;
// Far wider and longer than any run: the chain moves sideways at bends and never ends.
constexpr float kGroundReach = 2.0e6f;

// A trigger over the whole land that ends the run of whoever falls onto it, with a solid
// floor just below so a falling body comes to rest.
GameObject& buildGround(engine::Scene& scene) {
    GameObject& ground = scene.createObject("Ground");
    ground.setTag(tag::kGround);
    ground.transform().setPosition({0, track::kGroundY + 2 - 4, 0});
    auto& trigger = ground.addComponent<engine::Collider>();
    trigger.isTrigger = true;
    trigger.setSize({kGroundReach, 8, kGroundReach});
    GameObject& floor = scene.createObject("Ground Floor", &ground);
    floor.transform().setPosition({0, track::kGroundY - 5, 0});
    floor.addComponent<engine::Collider>().setSize({kGroundReach, 10, kGroundReach});
    return ground;
}

}  // namespace

Track buildTrack(engine::Scene& scene) {
    Track track;
    GameObject& chain = scene.createObject("PlatformManager");
    track.platforms = &chain.addComponent<PlatformManager>();
    track.platforms->startPos = track::kStartPos;
    track.platforms->platform = track::platformTemplates();
    track.platforms->minNoOfPlatform = kPoolSize;

    track.coinPacks = &scene.createObject("CoinSpawner").addComponent<CoinSpawner>();
    track.coinPacks->coins = track::regularPacks();
    track.coinPacks->secondPatchCoinsPack = track::secondPatchPack();
    track.coinPacks->bridgeCoinsPack = track::bridgePack();

    track.powerUps = &scene.createObject("PowerUpGenerator").addComponent<PowerUpGenerator>();
    track.powerUps->powerUps = track::powerUpTemplates();

    GameObject& pools = scene.createObject("ObjectPoolingManager");
    GameObject& coinPool = scene.createObject("Coin Pool", &pools);
    track.coinPool = &coinPool.addComponent<ObjectPooling>();
    track.coinPool->objectToPool = track::coinTemplate();
    pools.addComponent<ObjectPoolingManager>().coinPool = track.coinPool;
    pools.addComponent<UpperCoinsScript>();

    track.ground = &buildGround(scene);
    return track;
}

}  // namespace content
