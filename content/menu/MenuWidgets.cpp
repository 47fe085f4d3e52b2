/*
 * Shared building blocks for the menu's screen and popups, each adding the menu's own look or
 * starting state to what the builder makes. Popups and notices are handed back inactive, so the
 * code that owns them decides when they appear. A button's click can be replaced after it is
 * built, which lets a later builder take over a button that already stands on the screen.
 */
#include "content/menu/MenuWidgets.h"

#include "content/menu/MenuParts.h"
#include "menus/CharacterSelectionScript.h"

namespace content {

GameObject& roundButton(Builder& b, GameObject& parent, const char* name, Vec2 anchor, Vec2 position, float size,
                        Vec4 colour, ui::SpritePtr glyph, const UiText& caption, std::function<void()> onClick) {
    // The builder gets no caption of its own here, because its label would sit on the button; the
    // caption is added below, under the circle.
    GameObject& button = b.button(parent, name, anchor, {size, size}, position, colour, std::move(glyph), "",
                                  std::move(onClick), false);
    button.getComponent<ui::Image>()->sprite = sprites::circle();
    if (!caption.empty()) {
        // The box is wider than the button, 1.6 * 160 = 256 for a side button, and its 56 of
        // height from -62 leaves a gap of 6 under the circle.
        ui::Text& text = b.label(button, "Caption", kBottom, {size * 1.6f, 56.0f}, {0.0f, -62.0f}, caption, 36,
                                 colour::white, 3.0f);
        text.bestFit = true;
    }
    return button;
}

GameObject& menuPopup(Builder& b, GameObject& canvas, const char* name, Vec2 cardSize, const UiText& title,
                      Vec4 titleColour, const char* closeName, std::function<void()> onClose, GameObject** cardOut) {
    // The builder's popup already shrinks card and title band together to fit the window.
    GameObject& popup = b.popup(canvas, name, cardSize, title, titleColour, cardOut);
    // With a null closeName there is no close button and onClose is dropped. Otherwise cardOut
    // must be a valid pointer, as the button is placed on the card that the builder stores there.
    if (closeName) {
        roundButton(b, **cardOut, closeName, kTopRight, {30.0f, 50.0f}, 120.0f, colour::red, sprites::cross(), "",
                    std::move(onClose));
    }
    popup.setActive(false);
    return popup;
}

GameObject& notice(Builder& b, GameObject& card, const char* name, Vec2 position, const UiText& text, Vec4 c) {
    GameObject& n = b.node(card, name, kCentre, {700.0f, 130.0f}, position);
    // The radius of 65 is half the height of 130, which makes the ends fully round.
    Builder::paint(n, sprites::roundedRect(65.0f), c);
    Builder::write(n, text, 52, colour::white, 4.0f);
    n.setActive(false);
    return n;
}

void setClick(GameObject& button, std::function<void()> onClick) {
    auto* widget = button.getComponent<ui::Button>();
    if (!widget) return;
    // Clearing first makes this a replacement: without it the old handler would run as well as the
    // new one. An object with no Button is left alone and the handler is discarded.
    widget->onClick.removeAllListeners();
    widget->onClick.addListener(std::move(onClick));
}

CharacterSelectionScript& characterSelection() {
    // Created on the first call and shared by every caller after that, so callers must not delete
    // it or keep a copy in its place.
    static CharacterSelectionScript owned;
    return owned;
}

}  // namespace content
