#include "content/MainMenuScene.h"

#include <string>

#include "content/SaveNotice.h"
#include "content/SessionObjects.h"
#include "content/UiBuilder.h"
#include "content/characters/Characters.h"
#include "content/menu/ProgressionMenu.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "game/Adverts.h"
#include "game/GameManager.h"
#include "game/SoundManager.h"
#include "persistence/GameStats.h"

namespace content {
namespace {

// Starts the menu music and keeps the score and coin labels current.
class MenuScreen : public engine::Component {
public:
    ui::Text* bestScoreText = nullptr;
    ui::Text* coinsText = nullptr;

    void start() override {
        if (SoundManager* sound = SoundManager::instance()) {
            sound->Play_BGM(sound->BGM_MAIN);
            sound->SetBackgroundMusicVolume(1.0f);
        }
    }

    void update() override {
        if (bestScoreText) bestScoreText->text = std::to_string(GameManager::bestScore);
        GameManager* manager = GameManager::instance();
        if (coinsText && manager && manager->gamestats) coinsText->text = std::to_string(manager->gamestats->CoinsCount());
    }
};

void setUpLighting() {
    engine::RenderSettings& r = engine::RenderSettings::current();
    r = engine::RenderSettings{};
    r.fog = false;
    r.clearColor = {0.36f, 0.62f, 0.94f, 1.0f};
    r.lightDirection = {-0.35f, -0.7f, -0.6f};  // from behind the camera, so the runner's face is lit
}

void buildStage(engine::Scene& scene) {
    GameObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0.0f, 2.0f, 7.0f});
    camera.transform().lookAt({0.0f, 1.05f, 0.0f});
    camera.addComponent<engine::Camera>().fieldOfView = 50.0f;

    auto solid = [&](const char* name, engine::MeshPtr mesh, Vec4 color, engine::Vec3 at, engine::Vec3 size) {
        GameObject& o = scene.createObject(name);
        o.transform().setPosition(at);
        o.transform().setLocalScale(size);
        engine::Material m;
        m.color = color;
        o.addComponent<engine::MeshRenderer>(std::move(mesh), m);
    };
    solid("Floor", engine::meshes::box(), {0.46f, 0.74f, 0.42f, 1.0f}, {0.0f, -0.5f, -10.0f}, {60.0f, 1.0f, 60.0f});
    solid("Podium", engine::meshes::cylinder(32), {0.98f, 0.80f, 0.25f, 1.0f}, {0.0f, -0.1f, 0.0f},
          {2.2f, 0.4f, 2.2f});
    solid("PodiumRim", engine::meshes::cylinder(32), {0.93f, 0.55f, 0.18f, 1.0f}, {0.0f, -0.25f, 0.0f},
          {2.5f, 0.3f, 2.5f});

    const GameManager* manager = GameManager::_instance;
    GameObject& model = buildCharacter(scene, manager ? manager->selectedCharacter : 0);
    model.transform().setPosition({0.0f, 0.1f, 0.0f});
    model.transform().setRotation(engine::eulerDegrees(0.0f, -20.0f, 0.0f));  // a little turned, facing the camera
}

void buildScreen(engine::Scene& scene) {
    Builder b(scene);
    GameObject& canvas = scene.createObject("MenuCanvas");
    canvas.addComponent<ui::Canvas>();
    auto& screen = canvas.addComponent<MenuScreen>();

    // Title and tagline keep to the top: in a landscape window the runner's head stands a
    // third of the way down.
    b.label(canvas, "Title", kTop, {1000.0f, 200.0f}, {0.0f, -40.0f}, "BENDRUNNER", 130, colour::gold, 8.0f);
    b.label(canvas, "Tagline", kTop, {1000.0f, 70.0f}, {0.0f, -230.0f}, "run, swipe, take the bends", 48,
            colour::white, 3.0f);

    GameObject& best = b.node(canvas, "BestScore", kTopLeft, {420.0f, 120.0f}, {70.0f, -520.0f});
    b.paint(best, sprites::roundedRect(60.0f), colour::glass);
    b.icon(best, "Star", sprites::star(), kLeft, {80.0f, 80.0f}, {60.0f, 0.0f}, colour::gold);
    screen.bestScoreText = &b.label(best, "Value", kCentre, {260.0f, 120.0f}, {40.0f, 0.0f}, "0", 64);

    GameObject& coins = b.node(canvas, "Coins", kTopRight, {420.0f, 120.0f}, {-70.0f, -520.0f});
    b.paint(coins, sprites::roundedRect(60.0f), colour::glass);
    b.icon(coins, "Coin", sprites::coin(), kLeft, {80.0f, 80.0f}, {60.0f, 0.0f});
    screen.coinsText = &b.label(coins, "Value", kCentre, {260.0f, 120.0f}, {40.0f, 0.0f}, "0", 64, colour::gold);

    b.button(canvas, "OnPlayButtonClicked", kBottom, {620.0f, 190.0f}, {0.0f, 150.0f}, colour::green, sprites::play(), "PLAY",
             [] {
                 adverts::reportGameState(eGameStates::MAINMENU);
                 engine::World::current().loadScene("GamePlay");
             });
    buildProgressionMenu(b, canvas, screen.coinsText);
}

}  // namespace

void buildMainMenuScene(engine::Scene& scene) {
    setUpLighting();
    buildSessionObjects(scene);
    buildStage(scene);
    buildScreen(scene);
    buildSaveNotice(scene);
}

}  // namespace content
