#pragma once
// The game's privacy information in the game itself: a menu panel ("ExtraInfoPanel")
// with three lists to choose from (permissions, personal information collected, and
// personal information shared with third parties) and a reader panel ("ShowInfoPanel")
// that shows the chosen text resource in a scrollable text. Kept for the whole session;
// a later copy destroys itself.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Scrollbar;
class Text;
}  // namespace ui
}  // namespace engine

class ExtraInfoModule : public engine::Component, public engine::Singleton<ExtraInfoModule> {
public:
    struct Parts {
        engine::ui::Button* btnCloseExtraInfoPanel = nullptr;
        engine::ui::Button* btnCloseShowInfoPanel = nullptr;
        engine::ui::Text* txtContent = nullptr;
        engine::ui::Scrollbar* sbContentScrollbar = nullptr;
    };

    ExtraInfoModule() = default;
    explicit ExtraInfoModule(Parts parts) : parts_(parts) {}

    // The text resource of a menu button, or null for any other name.
    static const char* resourceFor(const std::string& buttonName);
    static ExtraInfoModule* Instance() { return instance; }

    void awake() override;
    void update() override;

    static void ShowExtraInfoPanel();
    void CloseExtraInfoPanel();
    void OpenShowInfoPanel(const std::string& buttonName);
    void CloseShowInfoPanel();
    void SetContentString(const std::string& content);

    engine::GameObject* extraInfoPanelObject() const { return extraInfoPanel.get(); }
    engine::GameObject* showInfoPanelObject() const { return showInfoPanel.get(); }

private:
    void listen(engine::ui::Button* button, void (ExtraInfoModule::*handler)());
    void showOpenList();

    const char* open_ = nullptr;  // the list in the reader, if any
    std::uint32_t shownIn_ = 0;   // the language generation it was loaded in
    Parts parts_;  // owned by the module's own object tree
    engine::Ref<engine::GameObject> extraInfoPanel;
    engine::Ref<engine::GameObject> showInfoPanel;
};
