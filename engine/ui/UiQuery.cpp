/*
 * Answers questions about the UI as it stands: which objects can be seen, where they are, and
 * which one a press would reach. findVisible() and dumpUiJson() walk the objects through one
 * shared visibility filter, while pressReaches() and pressTarget() start from the graphic that
 * UiEvents::raycast() hits and climb to its widget. Nothing is kept between calls.
 */
#include "engine/ui/UiQuery.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"

namespace engine::ui {
namespace {

// The part of the object's screen rect that can be seen, in window pixels; empty when none.
Rect visibleWindowRect(const Placement& placement, const std::optional<Rect>& clip) {
    Rect screen = placement.screenRect();
    if (clip) screen = screen.intersect(*clip);
    if (screen.empty()) return {};
    // With y up on the screen and down in the window, the top-left corner is min.x with max.y. The
    // size carries over unchanged.
    const Vec2 topLeft = UiEvents::screenToWindow({screen.min.x, screen.max.y});
    return {topLeft, topLeft + screen.size()};
}

// The walk has no early exit: fn runs for every visible object, so a caller wanting just one must
// ignore the rest itself.
template <class Fn>
void forEachVisible(Fn&& fn) {
    forEachUiObject([&fn](GameObject& object, const Placement& placement, const std::optional<Rect>& clip) {
        const Rect window = visibleWindowRect(placement, clip);
        if (!window.empty()) fn(object, window);
    });
}

// An inactive or disabled widget is passed over, so widgetAbove() goes on to the next one up. A
// widget that is merely not interactable still counts.
Selectable* widgetOn(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

// The nearest widget at or above a graphic, as UiEvents routes a press.
Selectable* widgetAbove(const Graphic& graphic) {
    for (const Transform* t = &graphic.transform(); t; t = t->parent())
        if (Selectable* s = widgetOn(t->gameObject())) return s;
    return nullptr;
}

// Climbs from the candidate to the root, so a descendant at any depth matches.
bool isSelfOrChild(const GameObject& object, const GameObject& maybeChild) {
    for (const Transform* t = &maybeChild.transform(); t; t = t->parent())
        if (&t->gameObject() == &object) return true;
    return false;
}

// Two decimals are plenty for pixels and fill amounts, and keep the line readable.
double rounded(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

nlohmann::json describe(const GameObject& object, const Rect& window) {
    // The outer braces hold pairs that begin with a string, so they become a JSON object; the four
    // plain numbers become an array.
    nlohmann::json entry{{"name", object.name()},
                         {"rect", {rounded(window.min.x), rounded(window.min.y), rounded(window.size().x),
                                   rounded(window.size().y)}}};
    for (const auto& c : object.components()) {
        // A disabled component adds no field, so a missing "text" can mean a Text that is switched
        // off.
        if (!c->enabled()) continue;
        if (const auto* text = dynamic_cast<const Text*>(c.get())) entry["text"] = text->shown();
        if (const auto* image = dynamic_cast<const Image*>(c.get()); image && image->fillMethod != FillMethod::None)
            entry["fill"] = rounded(image->fillAmount);
        if (const auto* widget = dynamic_cast<const Selectable*>(c.get())) entry["interactable"] = widget->interactable();
    }
    return entry;
}

}  // namespace

VisibleObject findVisible(std::string_view name) {
    VisibleObject found;
    forEachVisible([&](GameObject& object, const Rect& window) {
        if (!found.object && object.name() == name) found = {&object, window};
    });
    return found;
}

// An object with its own widget needs that widget to be the nearest above the hit, so a button
// nested inside it takes the press and the answer is false. Without one, a hit anywhere in its
// subtree counts, even on a child button.
bool pressReaches(const GameObject& object, Vec2 window) {
    Graphic* hit = UiEvents::raycast(window);
    if (!hit) return false;
    if (const Selectable* own = widgetOn(object)) return widgetAbove(*hit) == own;
    return isSelfOrChild(object, hit->gameObject());
}

std::string pressTarget(Vec2 window) {
    Graphic* hit = UiEvents::raycast(window);
    if (!hit) return "";
    const Selectable* widget = widgetAbove(*hit);
    return widget ? widget->gameObject().name() : hit->gameObject().name();
}

std::string dumpUiJson() {
    // Starts as an array so that an empty screen gives [] rather than null.
    nlohmann::json objects = nlohmann::json::array();
    forEachVisible([&](GameObject& object, const Rect& window) { objects.push_back(describe(object, window)); });
    // A text that is not UTF-8 is written with replacement characters rather than failing.
    return nlohmann::json{{"ui", objects}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine::ui
