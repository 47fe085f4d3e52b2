#pragma once
// Keeps a list of the controls on a popup true to the device: touch gestures on a touch
// screen, keys elsewhere. The device can be known only after the scene was built (the
// input source opens beside it), and a touch screen can turn up later.
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}

namespace content {

class ControlsText : public engine::Component {
public:
    engine::ui::Text* list = nullptr;
    engine::ui::Text* title = nullptr;  // optional: says titleKeys or titleTouch
    std::string titleKeys = "settings.keys";
    std::string titleTouch = "settings.touch";

    void onEnable() override { update(); }
    void update() override;

private:
    std::optional<bool> shownTouch_;
};

}  // namespace content
