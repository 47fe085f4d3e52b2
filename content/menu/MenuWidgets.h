#pragma once
// Pieces the main menu's screen and popups share: round icon buttons with a caption,
// popups with a close button, and the menu's shared-record assets.
#include <functional>
#include <string>

#include "content/UiBuilder.h"

class MainMenu;
struct CharacterSelectionScript;

namespace content {

// A round button with an icon and a caption under it; the handler plays its own click.
GameObject& roundButton(Builder& b, GameObject& parent, const char* name, Vec2 anchor, Vec2 position, float size,
                        Vec4 colour, ui::SpritePtr glyph, const UiText& caption, std::function<void()> onClick);

// A popup (dimmer and card, hidden) whose card shrinks to fit short windows, with a round
// close button at the card's top-right corner named after its handler.
GameObject& menuPopup(Builder& b, GameObject& canvas, const char* name, Vec2 cardSize, const UiText& title,
                      Vec4 titleColour, const char* closeName, std::function<void()> onClose, GameObject** cardOut);

// A red notice over a card, hidden until something shows it for a moment.
GameObject& notice(Builder& b, GameObject& card, const char* name, Vec2 position, const UiText& text,
                   Vec4 colour = colour::red);

// The characters the player owns, for the whole process; loaded with the session.
CharacterSelectionScript& characterSelection();

}  // namespace content
