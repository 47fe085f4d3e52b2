#pragma once
// The main menu's missions and daily-word buttons with their popups, the popups on a
// canvas of their own drawn over the menu.
namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace content {

class Builder;

// coinsText is the menu's coin balance, which the popups refresh when they pay.
void buildProgressionMenu(Builder& b, engine::GameObject& canvas, engine::ui::Text* coinsText);

}  // namespace content
