#pragma once
// A world with one portrait canvas on a 540 x 960 screen (scale 0.5), and helpers to
// build rects and press them with synthetic pointer events.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"

namespace uitest {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using namespace engine::ui;

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        Canvas::setScreenSize({540.0f, 960.0f});
        canvasObject = &world.createObject("Canvas");
        canvas = &canvasObject->addComponent<Canvas>();
    }

    // A child rect anchored at one point of its parent (pivot there too).
    GameObject& rect(const char* name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 position = Vec2(0.0f)) {
        GameObject& o = world.createObject(name, parent ? parent : canvasObject);
        o.addComponent<RectTransform>().anchorAt(anchor, size, position);
        return o;
    }

    // A button with a plain image, counting its clicks.
    Button& button(const char* name, GameObject* parent, Vec2 anchor, Vec2 size, int& clicks) {
        GameObject& o = rect(name, parent, anchor, size);
        o.addComponent<Image>();
        Button& b = o.addComponent<Button>();
        b.onClick.addListener([&clicks] { ++clicks; });
        return b;
    }

    static Vec2 windowCentre(const GameObject& o) {
        return UiEvents::screenToWindow(o.getComponent<RectTransform>()->screenRect().center());
    }

    static void click(Vec2 window) {
        UiEvents::pointerDown(window);
        UiEvents::pointerUp(window);
    }

    engine::World world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace uitest
