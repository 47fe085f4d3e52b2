/*
 * Turns pointer input in window pixels into enter, exit, down, move, up and cancel calls on
 * widgets. The down, move and up handlers flip the position into screen space, find the topmost
 * graphic there, climb to its nearest enabled widget and compare that with what the pointer
 * hovered or held before. State is kept per pointer id in one PointerState component. Those three
 * handlers create it on demand, while cancel and the queries just look it up and treat a missing
 * one as no input yet.
 */
#include "engine/ui/UiEvents.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {
namespace {

// held is the widget that took the press and hovered the one now under the pointer; they differ
// while a press is dragged off its widget.
struct Pointer {
    Vec2 screen{-1.0f};
    bool known = false;
    bool pressBeganOnUi = false;
    Ref<Selectable> held;
    Ref<Selectable> hovered;
};

// Pointer state lives on a hidden object of the persistent scene, so it ends with the
// world and never points into a world that is gone.
class PointerState : public Component {
public:
    ~PointerState() override {
        if (instance == this) instance = nullptr;
    }
    static PointerState* find() { return instance; }
    static PointerState& get() {
        if (instance) return *instance;
        World& world = World::current();
        GameObject& object = world.createObject("UiEvents");
        world.dontDestroyOnLoad(object);
        instance = &object.addComponent<PointerState>();
        return *instance;
    }

    // Inserting into a std::map leaves its other elements in place, so the Pointer& a handler
    // keeps across widget calls survives a new pointer id.
    std::map<int, Pointer> pointers;

private:
    static inline PointerState* instance = nullptr;
};

// The nearest widget at or above a graphic that can take presses.
Selectable* widgetFor(Graphic* graphic) {
    if (!graphic) return nullptr;
    // Disabled widgets are passed over and the climb goes on. One that is enabled but not
    // interactable still ends it, so it shields the widgets above.
    for (const Transform* t = &graphic->transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

Graphic* raycastScreen(Vec2 screen) {
    Graphic* top = nullptr;
    forEachGraphic([&](Graphic& g, const Placement& placement, const std::optional<Rect>& clip) {
        if (!g.raycastTarget) return;
        if (clip && !clip->contains(screen)) return;
        // No early exit: a later hit replaces an earlier one, so the last graphic visited, drawn
        // on top, wins.
        if (placement.screenRect().contains(screen)) top = &g;
    });
    return top;
}

}  // namespace

void UiEvents::changeHover(Selectable* before, Selectable* now) {
    if (before == now) return;
    if (before) before->pointerExit();
    if (now) now->pointerEnter();
}

// Flips y: with a screen 720 high, window y 100 becomes 620. The same formula undoes it.
Vec2 UiEvents::windowToScreen(Vec2 window) { return {window.x, Canvas::screenSize().y - window.y}; }

Vec2 UiEvents::screenToWindow(Vec2 screen) { return {screen.x, Canvas::screenSize().y - screen.y}; }

Graphic* UiEvents::raycast(Vec2 window) { return raycastScreen(windowToScreen(window)); }

void UiEvents::pointerDown(Vec2 window, int pointer) {
    Pointer& p = PointerState::get().pointers[pointer];
    p.screen = windowToScreen(window);
    p.known = true;
    Graphic* hit = raycastScreen(p.screen);
    // A graphic without a widget, such as a plain panel, counts as UI too.
    p.pressBeganOnUi = hit != nullptr;
    Selectable* widget = widgetFor(hit);
    changeHover(p.hovered.get(), widget);
    p.hovered.set(widget);
    // A widget that is not interactable is hovered but never held, so it gets no down, move or up.
    p.held.set(widget && widget->interactable() ? widget : nullptr);
    if (Selectable* held = p.held.get()) held->pointerDown(p.screen);
}

void UiEvents::pointerMove(Vec2 window, int pointer) {
    Pointer& p = PointerState::get().pointers[pointer];
    p.screen = windowToScreen(window);
    p.known = true;
    Selectable* under = widgetFor(raycastScreen(p.screen));
    changeHover(p.hovered.get(), under);
    p.hovered.set(under);
    if (Selectable* held = p.held.get()) held->pointerMove(p.screen, under == held);
}

void UiEvents::pointerUp(Vec2 window, int pointer) {
    Pointer& p = PointerState::get().pointers[pointer];
    p.screen = windowToScreen(window);
    p.known = true;
    Selectable* under = widgetFor(raycastScreen(p.screen));
    Selectable* held = p.held.get();
    // Cleared before the callback, so pressedWidget() is already null inside the widget's
    // pointerUp.
    p.held.set(nullptr);
    if (held && held->isActiveAndEnabled()) held->pointerUp(p.screen, under == held);
}

void UiEvents::pointerCancel(int pointer) {
    PointerState* state = PointerState::find();
    if (!state) return;
    auto it = state->pointers.find(pointer);
    if (it == state->pointers.end()) return;
    Pointer& p = it->second;
    if (Selectable* held = p.held.get()) held->pointerCancel();
    if (Selectable* hovered = p.hovered.get()) hovered->pointerExit();
    p.held.set(nullptr);
    p.hovered.set(nullptr);
    // Makes isPointerOverUi() false until the next event; pressBeganOnUi is left as it was.
    p.known = false;
}

bool UiEvents::isPointerOverUi(int pointer) {
    const PointerState* state = PointerState::find();
    if (!state) return false;
    auto it = state->pointers.find(pointer);
    return it != state->pointers.end() && it->second.known && raycastScreen(it->second.screen) != nullptr;
}

bool UiEvents::pressBeganOnUi(int pointer) {
    const PointerState* state = PointerState::find();
    if (!state) return false;
    auto it = state->pointers.find(pointer);
    return it != state->pointers.end() && it->second.pressBeganOnUi;
}

Selectable* UiEvents::pressedWidget(int pointer) {
    const PointerState* state = PointerState::find();
    if (!state) return nullptr;
    auto it = state->pointers.find(pointer);
    return it == state->pointers.end() ? nullptr : it->second.held.get();
}

}  // namespace engine::ui
