#pragma once
// Swipe recognition on two paths (touches tracked per frame; pointer press and release),
// and the armed action in a static mode: up and down swipes act at once, left and right
// arm a turn that the next corner trigger performs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/GameManager.h"

namespace engine {
class GameObject;
}

class SwipeControl : public engine::Component {
public:
    static int CurrentMode;  // the armed action: -1 none, or a MODE_ value
    static constexpr int MODE_LEFT = 1;
    static constexpr int MODE_RIGHT = 2;
    static constexpr int MODE_ROLLING = 3;
    static constexpr int MODE_FLYING = 4;
    static constexpr int MODE_DEATH = 0;
    static bool isSwipeEnable;
    static bool isSwipeLeftRightPressed;

    std::vector<engine::GameObject*> playersList;  // one runner per character
    float maxTimeToConsiderSwipe = 1;
    float minDistanceToConsiderSwipe = 0.5f;
    float touchStartingTime = 0;
    float touchEndingTime = 0;
    engine::Vec2 touchStartingPos{0.0f};  // pixels
    engine::Vec2 touchEndingPos{0.0f};    // pixels

    void start() override;
    void update() override;

    // Press handlers: in Start the first press starts the run; while Playing they record
    // the press.
    void OnMOVEDOWN();
    void OnMouseDown1();
    // Release handler: classifies the drag since the press by its angle.
    void OnMouseUp1();
    void Swiped(SwipeDirection direction);
    void ChangeModeTODefault();

    static void resetStatics();

private:
    void InputFromUser();
    void pointerInput();
    void keyInput();
    void press();

    engine::GameObject* player = nullptr;
    bool m_IsSwiping = false;
    engine::Vec2 m_StartingTouch{0.0f};
};
