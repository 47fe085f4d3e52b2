/*
 * Builds the menu in two halves, a 3D stage and a canvas of popups, and joins them through the
 * MainMenu component. The stage comes first because the selection popup needs its showroom, and
 * the menu screen comes before the popups that take its parts. Once both the screen and the
 * selection popup exist, the layout on the camera is given their rects. The canvas is shared by
 * the popups, so the order of the build calls is also their drawing order, with the quit popup
 * last.
 */
#include "content/MainMenuScene.h"

#include "content/PowerUpgradeAssets.h"
#include "content/SaveNotice.h"
#include "content/SessionObjects.h"
#include "content/UiBuilder.h"
#include "content/ads/AdsContent.h"
#include "content/characters/Characters.h"
#include "content/menu/MenuLayout.h"
#include "content/menu/MenuParts.h"
#include "content/menu/MenuPopups.h"
#include "content/menu/MenuScreen.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/ProgressionMenu.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/physics/Collider.h"
#include "menus/MainMenu.h"
#include "menus/MyButtonScript.h"
#include "progression/PowerUpgradeManager.h"
#include "runner/Tags.h"

namespace content {
namespace {

// The podium's centre is at y -0.1 and its height scale is 0.4, so a mesh one unit high and
// centred on its origin ends at -0.1 + 0.2 = 0.1.
const engine::Vec3 kPodiumTop{0.0f, 0.1f, 0.0f};

void setUpLighting() {
    engine::RenderSettings& r = engine::RenderSettings::current();
    // Clears what a run left in the shared settings, its fog distances included, before the menu's
    // own values go in.
    r = engine::RenderSettings{};
    r.fog = false;
    r.clearColor = {0.36f, 0.62f, 0.94f, 1.0f};
    r.lightDirection = {-0.35f, -0.7f, -0.6f};  // from behind the camera, so the runner's face is lit
}

// A runner model on the podium, a little turned toward the camera.
GameObject& standOnPodium(engine::Scene& scene, int character, GameObject* parent) {
    GameObject& model = buildCharacter(scene, character, parent);
    // Without a parent the local position is the world position, so the model's origin lands on
    // the podium's top.
    model.transform().setLocalPosition(parent ? engine::Vec3(0.0f) : kPodiumTop);
    model.transform().setLocalRotation(engine::eulerDegrees(0.0f, -20.0f, 0.0f));
    return model;
}

// Holds references to objects that belong to the scene, so it is only for passing them on during
// the build.
struct Stage {
    GameObject& showroom;  // where the selection popup stands its models
    MenuLayout& layout;    // on the camera
};

// The camera, the podium, one background model per character and the showroom spot the
// selection popup uses.
Stage buildStage(engine::Scene& scene, MainMenu& menu) {
    GameObject& camera = scene.createObject("Main Camera");
    camera.setTag(tag::kMainCamera);
    camera.transform().setPosition(MenuLayout::kEye);
    camera.transform().lookAt(MenuLayout::kLookAt);
    camera.addComponent<engine::Camera>().fieldOfView = MenuLayout::kFieldOfView;
    auto& layout = camera.addComponent<MenuLayout>();

    // The size is applied as the object's scale, so it equals the real dimensions only for a mesh
    // of unit size.
    auto solid = [&](const char* name, engine::MeshPtr mesh, Vec4 color, engine::Vec3 at, engine::Vec3 size) {
        GameObject& o = scene.createObject(name);
        o.transform().setPosition(at);
        o.transform().setLocalScale(size);
        engine::Material m;
        m.color = color;
        o.addComponent<engine::MeshRenderer>(std::move(mesh), m);
    };
    // Centred at y -0.5 and one unit high, the floor has its surface at y 0, just under the
    // podium's top at 0.1.
    solid("Floor", engine::meshes::box(), {0.46f, 0.74f, 0.42f, 1.0f}, {0.0f, -0.5f, -10.0f}, {60.0f, 1.0f, 60.0f});
    solid("Podium", engine::meshes::cylinder(32), {0.98f, 0.80f, 0.25f, 1.0f}, {0.0f, -0.1f, 0.0f},
          {2.2f, 0.4f, 2.2f});
    solid("PodiumRim", engine::meshes::cylinder(32), {0.93f, 0.55f, 0.18f, 1.0f}, {0.0f, -0.25f, 0.0f},
          {2.5f, 0.3f, 2.5f});

    // The models all stand on the same spot. They are added in index order, so a model's place in
    // mainMenuCharacters is its character index, which its name repeats.
    for (int i = 0; i < characterCount(); ++i) {
        GameObject& model = standOnPodium(scene, i, nullptr);
        model.setName("mainMenuCharacters[" + std::to_string(i) + "]");
        // Pressing the runner opens the runner selection.
        auto& box = model.addComponent<engine::Collider>();
        box.isTrigger = true;
        // The centre is half the character's height up, so with a height of 1.8 the box is centred
        // at 0.9 and reaches from the model's origin to 1.8 above it.
        box.setCenter({0.0f, kCharacterHeight * 0.5f, 0.0f});
        box.setSize({0.9f, kCharacterHeight, 0.6f});
        auto& press = model.addComponent<MyButtonScript>();
        press.scriptToCall = &menu;
        // The handler is named by a string, which the compiler cannot check: renaming it means
        // changing this text too.
        press.methodToInvoke = "OnCharacterSelectButtonClicked";
        menu.mainMenuCharacters.push_back(&model);
    }
    GameObject& showroom = scene.createObject("Showroom");
    // The same point as the background models, so a model placed at the showroom's origin stands
    // on the podium as well.
    showroom.transform().setPosition(kPodiumTop);
    return {showroom, layout};
}

// The menu screen and the camera follow the window's shape.
void arrangeForWindow(MenuLayout& layout, const MenuScreenParts& screen, GameObject& selection) {
    layout.screen = screen.screen;
    layout.title = screen.title->getComponent<ui::RectTransform>();
    layout.bestScore = screen.bestScore->getComponent<ui::RectTransform>();
    layout.play = screen.play->getComponent<ui::RectTransform>();
    // Appends to the list, so a second call on the same layout would enter the buttons twice.
    for (GameObject* button : screen.sideButtons) layout.sideButtons.push_back(button->getComponent<ui::RectTransform>());
    // Both arrows are found by object name, so these strings must match the names the selection
    // popup gives its buttons.
    layout.previousArrow = selection.transform().find("OnPreviousCharacterCalled")->gameObject().getComponent<ui::RectTransform>();
    layout.nextArrow = selection.transform().find("OnNextCharacterCalled")->gameObject().getComponent<ui::RectTransform>();
}

}  // namespace

void buildMainMenuScene(engine::Scene& scene) {
    setUpLighting();
    // Runs before any widget is built: in the session's first scene this loads the saved
    // characters and upgrades into the records the menu is pointed at below.
    buildSessionObjects(scene);
    Builder b(scene);
    GameObject& canvas = scene.createObject("MenuCanvas");
    canvas.addComponent<ui::Canvas>();
    MainMenu& menu = canvas.addComponent<MainMenu>();
    menu.playerData = &characterSelection();
    auto& upgrades = canvas.addComponent<PowerUpgradeManager>();
    upgrades.MagnetPower = &magnetUpgrade();
    upgrades.ShieldPower = &shieldUpgrade();
    upgrades.ScoreBoosterPower = &scoreBoosterUpgrade();

    const Stage stage = buildStage(scene, menu);
    const MenuScreenParts screen = buildMenuScreen(b, canvas, menu);
    buildStorePopup(b, canvas, menu, upgrades);
    buildSelectionPopup(b, canvas, menu, stage.showroom, *screen.screen);
    // Reads menu.SelectionPopup, which must be set by now, so this call has to stay after
    // buildSelectionPopup.
    arrangeForWindow(stage.layout, screen, *menu.SelectionPopup);
    GameObject& privacy = buildSettingsPopup(b, canvas, menu);
    GameObject& accept = buildConsentPopups(b, canvas, menu);
    // Popups built elsewhere plug in here, one line each, before the quit popup (which
    // draws over everything).
    const MenuParts parts{b, canvas, menu, *screen.dailyButton, *screen.chestButton, privacy, accept};
    buildProgressionMenu(parts);
    buildMenuAdverts(parts);
    buildQuitPopup(b, canvas, menu);
    // The notice has a canvas of its own with sorting order 50, so its place in this sequence does
    // not decide what it covers.
    buildSaveNotice(scene);
}

}  // namespace content
