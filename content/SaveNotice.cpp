#include "content/SaveNotice.h"

#include "content/UiBuilder.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"

namespace content {
namespace {

constexpr float kShownSeconds = 8.0f;

// Hides the notice after a while, counted in real time so a paused game still clears it.
class FadeAway : public engine::Component {
public:
    void update() override {
        shown_ += engine::Time::unscaledDeltaTime();
        if (shown_ >= kShownSeconds) gameObject().setActive(false);
    }

private:
    float shown_ = 0.0f;
};

}  // namespace

void buildSaveNotice(engine::Scene& scene) {
    std::string reason = engine::takeSaveNotice();
    if (reason.empty()) return;
    Builder b(scene);
    GameObject& canvas = scene.createObject("SaveNoticeCanvas");
    canvas.addComponent<ui::Canvas>().sortingOrder = 50;  // over the menu, under nothing else
    canvas.addComponent<FadeAway>();
    GameObject& box = b.node(canvas, "SaveNotice", kTop, {960.0f, 110.0f}, {0.0f, -16.0f});
    b.paint(box, sprites::roundedRect(30.0f), colour::glass).raycastTarget = false;
    ui::Text& line = b.label(box, "Text", kCentre, {920.0f, 100.0f}, {0.0f, 0.0f}, UiText("save.cannot_save", {std::move(reason)}), 34, colour::gold);
    line.wrap = true;
    line.bestFit = true;
}

}  // namespace content
