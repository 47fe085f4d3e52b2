#pragma once
// Pointer input for the UI. The input layer feeds presses, moves and releases in window
// pixels (origin top-left, the same pixels the UI is drawn in); tests call it directly.
// Each press goes to the topmost graphic that catches presses (higher canvas sorting
// order first, then later in the hierarchy), and from there to the nearest button or
// scrollbar above it. The game asks pressBeganOnUi() so a press on a widget is not
// also a swipe.
#include "engine/core/Math.h"

namespace engine::ui {

class Graphic;
class Selectable;

class UiEvents {
public:
    static void pointerDown(Vec2 window, int pointer = 0);
    static void pointerMove(Vec2 window, int pointer = 0);
    static void pointerUp(Vec2 window, int pointer = 0);
    // The press ends without a click (a touch cancelled, the window lost focus).
    static void pointerCancel(int pointer = 0);

    // Whether the pointer's last position is over a graphic that catches presses.
    static bool isPointerOverUi(int pointer = 0);
    // Whether the pointer's latest press began over the UI; holds until its next press.
    static bool pressBeganOnUi(int pointer = 0);
    static bool isOverUi(Vec2 window) { return raycast(window) != nullptr; }

    // The topmost graphic at a window position that catches presses, if any.
    static Graphic* raycast(Vec2 window);
    // The widget the pointer is holding down, if any.
    static Selectable* pressedWidget(int pointer = 0);

    static Vec2 windowToScreen(Vec2 window);
    static Vec2 screenToWindow(Vec2 screen);

private:
    static void changeHover(Selectable* before, Selectable* now);
};

}  // namespace engine::ui
