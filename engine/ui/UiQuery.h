#pragma once
// Finding UI objects by name and listing what is on the screen, for scripted runs,
// tests and players' bug reports. Only active objects under an active root canvas whose
// rect covers some pixels (not scaled to zero, not clipped away) count as visible.
// Rects are window pixels: origin top-left, y down, the pixels UiEvents takes.
#include <string>
#include <string_view>

#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct VisibleObject {
    GameObject* object = nullptr;
    Rect window;  // min is the top-left corner
};

// The first visible object of that name in drawing order; object null when there is none.
VisibleObject findVisible(std::string_view name);
// Whether a press at the window position reaches the object: the widget hit there is
// the object's own button (or scrollbar), or, for an object without one, the topmost
// graphic hit is the object's or a child's.
bool pressReaches(const GameObject& object, Vec2 window);
// The name of what a press at the window position would reach, "" when nothing.
std::string pressTarget(Vec2 window);
// One JSON line {"ui":[...]}: every visible object with name, rect [x, y, w, h],
// text (text objects), interactable (buttons, scrollbars) and fill (filled images).
std::string dumpUiJson();

}  // namespace engine::ui
