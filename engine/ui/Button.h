#pragma once
// A click is a press and a release on the same interactable button; a press that slides
// off before it is released is no click.
#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable {
public:
    Listeners<> onClick;

protected:
    void released(Vec2 screen, bool over) override;
};

}  // namespace engine::ui
