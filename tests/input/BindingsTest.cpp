/*
 * Checks the engine's key and button table against the help text built from it and against the
 * name lookups. The first two tests walk `kBindings` and treat `None` as an empty slot; the third
 * goes through the key and button enums by number. No state is shared, so the tests can run in any
 * order.
 */
#include "engine/input/Bindings.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::Binding;
using engine::GamepadButton;
using engine::Key;
using engine::kBindings;

TEST(Bindings, TextListsEveryActionWithItsKeysAndButtons) {
    const std::string text = engine::bindingsText();
    for (const Binding& b : kBindings) {
        EXPECT_NE(text.find(b.name), std::string::npos) << b.name;
        for (Key k : b.keys)
            if (k != Key::None) {
                EXPECT_NE(text.find(engine::keyName(k)), std::string::npos) << b.name;
            }
        for (GamepadButton g : b.buttons)
            if (g != GamepadButton::None) {
                EXPECT_NE(text.find(engine::buttonName(g)), std::string::npos) << b.name;
            }
    }
    EXPECT_NE(text.find("Ctrl+Q"), std::string::npos);
    // One line for each binding plus one extra newline, so a binding must not wrap onto a second
    // line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<std::ptrdiff_t>(kBindings.size()) + 1);
}

// One key (with its modifier) does one thing: steering keys never swipe and so on.
TEST(Bindings, NoKeyOrButtonIsBoundTwice) {
    // The modifier is part of the identity: plain Q and Ctrl+Q are two different pairs and may
    // both be bound. Gamepad buttons have no modifier, so a button may appear only once in the
    // whole table.
    std::set<std::pair<Key, Key>> keys;
    std::set<GamepadButton> buttons;
    for (const Binding& b : kBindings) {
        // A binding needs a first key, a first button or a pointer description, so filling only
        // the second slot fails here.
        EXPECT_TRUE(b.keys[0] != Key::None || b.buttons[0] != GamepadButton::None || !b.pointer.empty()) << b.name;
        for (Key k : b.keys)
            if (k != Key::None) {
                EXPECT_TRUE(keys.insert({k, b.modifier}).second) << b.name << " " << engine::keyName(k);
            }
        for (GamepadButton g : b.buttons)
            if (g != GamepadButton::None) {
                EXPECT_TRUE(buttons.insert(g).second) << b.name;
            }
    }
}

TEST(Bindings, NamesReadBack) {
    // Starts at 1, so value 0 is left out of the round trip.
    for (int i = 1; i < engine::kKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(engine::keyFromName(engine::keyName(key)), key) << i;
    }
    for (int i = 1; i < engine::kGamepadButtonCount; ++i) {
        const auto button = static_cast<GamepadButton>(i);
        EXPECT_EQ(engine::buttonFromName(engine::buttonName(button)), button) << i;
    }
    EXPECT_EQ(engine::keyFromName(""), std::nullopt);
    EXPECT_EQ(engine::keyFromName("Esc"), std::nullopt);
}

}  // namespace
