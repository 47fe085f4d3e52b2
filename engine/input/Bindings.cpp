/*
 * Looks up rows of the control table by action and turns the table into text. bindingsText lays
 * out every row in columns, using the names held in the table, while keysText takes its names from
 * the string table and lists only the keys. Both build their key lists with keyList, each with its
 * own separator. controlsText chooses between keysText and gesturesText on each call.
 */
#include "engine/input/Bindings.h"

#include <algorithm>

#include "engine/input/TouchScreen.h"
#include "engine/ui/Strings.h"

namespace engine {
namespace {

constexpr bool tableInActionOrder() {
    for (size_t i = 0; i < kBindings.size(); ++i)
        if (static_cast<size_t>(kBindings[i].action) != i) return false;
    return true;
}
// binding() indexes by enum value, so a misplaced row would answer for another action. A missing
// row fails too: the array has Action::Count entries, and an unfilled last one would hold SwipeUp.
static_assert(tableInActionOrder(), "kBindings must list the actions in enum order");

std::string keyList(const Binding& b, std::string_view separator) {
    std::string out;
    for (Key k : b.keys) {
        if (k == Key::None) continue;
        if (!out.empty()) out += separator;
        // The modifier applies to both slots, so it is repeated before each key.
        if (b.modifier != Key::None) out += std::string(keyName(b.modifier)) + "+";
        out += keyName(k);
    }
    return out;
}

std::string buttonsText(const Binding& b) {
    std::string out;
    for (GamepadButton g : b.buttons) {
        if (g == GamepadButton::None) continue;
        out += out.empty() ? "pad " : ", ";
        out += buttonName(g);
    }
    return out;
}

// "controls.swipe_up": the shown name of what a binding does, in the string table.
std::string controlKey(const Binding& b) {
    std::string key = "controls." + std::string(b.name);
    std::replace(key.begin(), key.end(), ' ', '_');
    return key;
}

std::string padded(std::string text, size_t width) {
    // Text that fills its column still gets one space: 13 characters at width 13 become 14.
    text.resize(std::max(text.size() + 1, width), ' ');
    return text;
}

std::string line(const Binding& b) {
    std::string out = "  " + padded(std::string(b.name), 13) + padded(keyList(b, ", "), 13) +
                      padded(buttonsText(b), 23) + std::string(b.effect);
    if (!b.pointer.empty()) out += " (also " + std::string(b.pointer) + ")";
    return out + "\n";
}

}  // namespace

// Action::Count has no row and must not be passed.
const Binding& binding(Action action) { return kBindings[static_cast<size_t>(action)]; }

std::string bindingsText() {
    std::string out = "controls:\n";
    for (const Binding& b : kBindings) out += line(b);
    return out;
}

std::string keysText() {
    std::string text;
    for (const Binding& b : kBindings) {
        const std::string keys = keyList(b, " / ");
        if (keys.empty()) continue;
        if (!text.empty()) text += "\n";
        text += ui::tr("controls.line", {ui::tr(controlKey(b)), keys});
    }
    return text;
}

std::string gesturesText() { return ui::tr("controls.gestures"); }

std::string controlsText() { return touchScreen() ? gesturesText() : keysText(); }

}  // namespace engine
