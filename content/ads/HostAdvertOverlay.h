#pragma once
// The desktop host's stand-in adverts as the player sees them: a full-screen card with a play
// icon, the advert's kind, a progress bar, a count-down ring (videos) and a close button
// (CloseAdvert). Built on first show in the persistent scene, so a scene load keeps it.
#include "engine/core/World.h"
#include "engine/platform/AdvertOverlay.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace content {

class HostAdvertOverlay : public engine::AdvertOverlay {
public:
    ~HostAdvertOverlay() override;

    bool show(Kind kind) override;
    void hide() override;
    void draw(double left, double length) override;

private:
    void build();

    engine::Ref<engine::GameObject> root_;
    // These belong to root_.
    engine::ui::Text* title_ = nullptr;
    engine::ui::Text* count_ = nullptr;
    engine::ui::Image* ring_ = nullptr;
    engine::ui::Image* progress_ = nullptr;
};

}  // namespace content
