#pragma once
// The root of a screen-space UI tree. Its children are laid out in reference pixels
// (1080 x 1920 by default) and scaled to the screen: matchWidthOrHeight 0 fits the width,
// 1 the height, values between blend the two (on a log scale, so 0.5 on a screen twice
// as wide as tall gives the same scale as on the reference shape). Canvases are drawn
// in sortingOrder (higher on top); inside one, later siblings draw over earlier ones.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;

// Bands along the screen's edges that a notch, rounded corners or the system's bars cover,
// in screen pixels.
struct Insets {
    float top = 0.0f, right = 0.0f, bottom = 0.0f, left = 0.0f;
    bool operator==(const Insets&) const = default;
};

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per reference pixel at the current safe area's size.
    float scaleFactor() const;
    // The canvas rect in reference pixels, covering the safe area: every control and text
    // stays clear of the notch. Backdrops that should reach the edges use
    // RectTransform::fillsScreen.
    Placement rootPlacement() const;
    // Not inside another canvas: a nested canvas is laid out as a plain child.
    bool isRoot() const;
    // The scale factor of the nearest canvas at or above `t`; 1 outside any canvas.
    static float scaleAt(const Transform& t);

    // The size in pixels of the screen the UI is drawn on; the UI pass sets it each
    // frame, tests and the input layer may set it directly. Portrait 540 x 960 at start.
    static Vec2 screenSize();
    static void setScreenSize(Vec2 pixels);
    static Placement screenPlacement();

    // The screen less its covered bands; the whole screen until set. Insets that leave
    // less than a quarter of a side are cut down to that.
    static void setSafeArea(Insets pixels);
    static Insets safeArea();
    static Rect safeRect();

    // Active root canvases, lowest sorting order first (ties in the order they were enabled).
    static std::vector<Canvas*> inDrawOrder();

    void onEnable() override;
    void onDisable() override;
    ~Canvas() override;
};

// Calls fn for every enabled graphic on an active object under an active canvas, in
// drawing order (a later call draws on top), with the clip of enclosing RectMasks.
using GraphicVisitor = std::function<void(Graphic&, const Placement&, const std::optional<Rect>& clip)>;
void forEachGraphic(const GraphicVisitor& fn);

// Calls fn for every active object under an active root canvas (the canvas objects
// included), in drawing order, with its placement and the clip of enclosing RectMasks.
using ObjectVisitor = std::function<void(GameObject&, const Placement&, const std::optional<Rect>& clip)>;
void forEachUiObject(const ObjectVisitor& fn);

}  // namespace engine::ui
