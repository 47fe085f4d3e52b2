#pragma once
// Base of the widgets that take pointer presses (buttons, scrollbars). It follows the
// pointer's hover and press, shows its state by tinting its target graphic, and ignores
// presses while not interactable. Pointer events reach it only through UiEvents.
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Selectable : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct Tints {
        Vec4 normal{1.0f};
        Vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
        Vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };
    Tints tints;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // The graphic tinted by state; the graphic on this object unless set.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);

    State state() const;
    // Held down by a pointer that is still over it.
    bool isPressed() const { return held_ && heldOver_; }

    void onEnable() override;
    void onDisable() override;

protected:
    // Hooks for the widgets: a press began on it, the pointer moved while held, the press
    // ended (over it or elsewhere). Positions are screen pixels.
    virtual void pressed(Vec2 /*screen*/) {}
    virtual void dragged(Vec2 /*screen*/) {}
    virtual void released(Vec2 /*screen*/, bool /*over*/) {}
    void refreshTint();

private:
    friend class UiEvents;
    void pointerEnter();
    void pointerExit();
    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen, bool over);
    void pointerUp(Vec2 screen, bool over);
    void pointerCancel();

    Ref<Graphic> target_;
    bool interactable_ = true;
    bool hovered_ = false;
    bool held_ = false;
    bool heldOver_ = false;
};

}  // namespace engine::ui
