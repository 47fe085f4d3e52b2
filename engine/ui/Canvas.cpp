/*
 * Turns the screen size and safe area into a placement for a root canvas, then walks its tree
 * depth first, handing each object it reaches to a visitor with its placement and clip. The walk
 * starts from the list that onEnable and onDisable maintain, filtered and sorted at each call.
 * Screen size and insets are shared by all canvases and read during the walk, so they must be set
 * before it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

Vec2 gScreen{540.0f, 960.0f};
Insets gSafeArea;
// Enabled canvases register themselves, so drawing and pointer events never search the world.
std::vector<Canvas*> gEnabled;

bool hasCanvasAbove(const GameObject& object) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return true;
    return false;
}

std::optional<Rect> clipFor(const GameObject& object, const Placement& placement, const std::optional<Rect>& clip) {
    const auto* mask = object.getComponent<RectMask>();
    if (!mask || !mask->enabled()) return clip;
    const Rect own = placement.screenRect();
    // Nested masks narrow each other. Masks that do not overlap give an inverted rect (0..100 with
    // 150..200 becomes 150..100), which Rect::empty() reports as empty.
    return clip ? clip->intersect(own) : own;
}

void visit(GameObject& object, const Placement& placement, std::optional<Rect> clip, const ObjectVisitor& fn) {
    // The object's own mask joins the clip before the visit, so it cuts the object's own graphics
    // as well as its descendants'.
    clip = clipFor(object, placement, clip);
    fn(object, placement, clip);
    // Must run before the loop: the group writes the anchors, positions and sizes that placeChild
    // then reads.
    arrangeChildren(object, placement);
    // Index loop: a visitor never changes the tree, but children may be added by layout.
    const auto& children = object.transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        // Skipping a child skips its whole subtree.
        if (child.activeInHierarchy() && !child.destroyed()) visit(child, placeChild(child, placement), clip, fn);
    }
}

}  // namespace

float Canvas::scaleFactor() const {
    // The floor of 1 keeps a zero reference side from dividing by zero.
    const Vec2 ratio = safeRect().size() / glm::max(referenceResolution, Vec2(1.0f));
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms gives a weighted geometric mean: ratios 2 and 1 at t = 0.5 give 2^0.5,
    // about 1.41, not 1.5.
    return std::exp2(std::lerp(std::log2(ratio.x), std::log2(ratio.y), t));
}

Placement Canvas::rootPlacement() const {
    const float s = scaleFactor();
    const Rect safe = safeRect();
    // Dividing by s here cancels the scale in toScreen, so the rect lands exactly on the safe
    // area: 540 x 960 without insets at s = 0.5 gives a rect of 1080 x 1920.
    return {.rect = {Vec2(0.0f), safe.size() / s}, .scale = Vec2(s), .offset = safe.min, .canvasScale = s};
}

float Canvas::scaleAt(const Transform& t) {
    for (const Transform* at = &t; at; at = at->parent())
        if (const auto* canvas = at->gameObject().getComponent<Canvas>()) return canvas->scaleFactor();
    return 1.0f;
}

bool Canvas::isRoot() const { return !hasCanvasAbove(gameObject()); }

Vec2 Canvas::screenSize() { return gScreen; }

// At least one pixel a side, so scaleFactor never takes the logarithm of zero.
void Canvas::setScreenSize(Vec2 pixels) { gScreen = glm::max(pixels, Vec2(1.0f)); }

Placement Canvas::screenPlacement() { return {.rect = {Vec2(0.0f), gScreen}}; }

void Canvas::setSafeArea(Insets pixels) { gSafeArea = pixels; }
Insets Canvas::safeArea() { return gSafeArea; }

Rect Canvas::safeRect() {
    // Each inset keeps at least three quarters of its side, so a wild value never folds the UI up.
    const auto cut = [](float inset, float side) { return std::clamp(inset, 0.0f, side * 0.25f); };
    // Opposite insets together take at most half a side, so min stays below max. On a side of 960,
    // an inset of 300 is cut to 240.
    const Vec2 min{cut(gSafeArea.left, gScreen.x), cut(gSafeArea.bottom, gScreen.y)};
    const Vec2 max{gScreen.x - cut(gSafeArea.right, gScreen.x), gScreen.y - cut(gSafeArea.top, gScreen.y)};
    return {min, max};
}

void Canvas::onEnable() { gEnabled.push_back(this); }

void Canvas::onDisable() { std::erase(gEnabled, this); }

// Erasing a pointer that is no longer in the list does nothing, so this may follow onDisable.
Canvas::~Canvas() { std::erase(gEnabled, this); }

std::vector<Canvas*> Canvas::inDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : gEnabled)
        if (!c->gameObject().destroyed() && c->isRoot()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void forEachUiObject(const ObjectVisitor& fn) {
    for (Canvas* canvas : Canvas::inDrawOrder()) visit(canvas->gameObject(), canvas->rootPlacement(), std::nullopt, fn);
}

void forEachGraphic(const GraphicVisitor& fn) {
    forEachUiObject([&fn](GameObject& object, const Placement& placement, const std::optional<Rect>& clip) {
        for (const auto& c : object.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) fn(*g, placement, clip);
    });
}

}  // namespace engine::ui
