#pragma once
// The advert objects of the scenes: the facade with its dialogs and the privacy panel
// (made once and kept for the session), the ad network registry under the game manager,
// and the chest module with its portrait and landscape panels (the main menu's).
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Orvel::AdModule {
class AdModuleManager;
}

namespace content {

struct MenuParts;

void buildAdFacade(engine::Scene& scene);
void buildPrivacyPanel(engine::Scene& scene);
// Inactive until the consent popup's accept wakes it.
engine::GameObject& buildAdsRegistry(engine::Scene& scene, engine::GameObject& parent);
Orvel::AdModule::AdModuleManager& buildChestModule(engine::Scene& scene);
// The main menu's side: its chest module behind the chest button, the privacy panel
// behind the settings' button, the registry woken by the consent popup's accept.
void buildMenuAdverts(const MenuParts& parts);

}  // namespace content
