/*
 * Builds a complete runner for each character and wires its parts together. buildRunners loops
 * over the characters, and buildRunner creates the body, coin collector, model and hidden effects
 * first, because the scripts added last are given pointers to them. All of these are children of
 * the runner, so switching the runner off takes them along.
 */
#include "content/runner/Runners.h"

#include <string>

#include "content/characters/Characters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "runner/PlayerAnimationController.h"
#include "runner/PlayerCollisionDetector.h"
#include "runner/PlayerPowerManager.h"
#include "runner/PlayerScript.h"
#include "runner/Tags.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

// A glowing, see-through shape that follows the runner.
GameObject& effect(engine::Scene& scene, GameObject& runner, const char* name, engine::MeshPtr mesh, Vec4 color,
                   Vec3 position, Vec3 scale) {
    GameObject& o = scene.createObject(name, &runner);
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(scale);
    engine::Material m;
    m.color = color;
    m.emission = 0.9f;
    // Fog would dull the glow, so it is left out for effects.
    m.fog = false;
    o.addComponent<engine::MeshRenderer>(std::move(mesh), m);
    // Effects start hidden; the scripts that receive their pointers are what can show them.
    o.setActive(false);
    return o;
}

GameObject& buildRunner(engine::Scene& scene, GameObject& players, int character) {
    GameObject& runner = scene.createObject("Player " + characterName(character), &players);
    runner.setTag(tag::kPlayer);
    auto& controller = runner.addComponent<engine::CharacterController>();
    // The runner object itself is not scaled, so the sizes are multiplied here: radius 0.99,
    // height 3.96. The centre at half the height, 1.98, puts the capsule's bottom at the runner's
    // origin.
    controller.radius = 0.45f * kRunnerScale;
    controller.height = 1.8f * kRunnerScale;
    controller.setCenter({0, 0.9f * kRunnerScale, 0});

    // Wider than the body so the magnet's pull starts a little before a coin is reached.
    GameObject& collector = scene.createObject("CoinCollector", &runner);
    collector.setTag(tag::kCoinCollector);
    auto& catchBox = collector.addComponent<engine::Collider>();
    catchBox.isTrigger = true;
    // Reaches 7 units to each side, ahead and behind, and from 2 below the runner's origin to 6
    // above it.
    catchBox.setCenter({0, 2.0f, 0});
    catchBox.setSize({14, 8, 14});

    GameObject& model = buildCharacter(scene, character, &runner);
    // Only the model is scaled. Scaling the runner would also enlarge the capsule, the collector
    // and the effects, whose sizes are already in world units.
    model.transform().setLocalScale(Vec3(kRunnerScale));
    model.addComponent<PlayerAnimationController>();

    // The body height, 3.96, from which the effects are placed: the sparkle, for instance, sits at
    // 0.6 of it, about 2.4 up.
    const float h = 1.8f * kRunnerScale;
    GameObject& sparkle = effect(scene, runner, "CoinSparkle", engine::meshes::sphere(), {1.0f, 0.85f, 0.2f, 0.55f},
                                 {0, h * 0.6f, 0.6f}, Vec3(1.2f));
    GameObject& flash = effect(scene, runner, "PickupFlash", engine::meshes::sphere(), {0.6f, 0.95f, 1.0f, 0.35f},
                               {0, h * 0.5f, 0}, Vec3(h * 1.1f));
    GameObject& magnet = effect(scene, runner, "MagnetEffect", engine::meshes::torus(0.08f),
                                {0.95f, 0.25f, 0.3f, 0.6f}, {0, h * 0.45f, 0}, {h * 1.3f, h * 0.6f, h * 1.3f});

    auto& motor = runner.addComponent<PlayerScript>();
    motor.controller = &controller;
    motor.playerFBX = &model;
    motor.magnetObject = &magnet;
    motor.powerUpPick = &flash;
    runner.addComponent<PlayerCollisionDetector>().coinPfx = &sparkle;
    runner.addComponent<PlayerPowerManager>();
    return runner;
}

}  // namespace

std::vector<GameObject*> buildRunners(engine::Scene& scene, int selected) {
    GameObject& players = scene.createObject("Players");
    std::vector<GameObject*> runners;
    for (int i = 0; i < characterCount(); ++i) {
        GameObject& runner = buildRunner(scene, players, i);
        // Switched off only once fully built. A `selected` outside the range leaves every runner
        // inactive.
        runner.setActive(i == selected);
        // Inactive runners are listed too, so the index in the result is the character's number.
        runners.push_back(&runner);
    }
    return runners;
}

}  // namespace content
