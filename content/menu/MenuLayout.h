#pragma once
// The menu screen in the window's shape, following it live when the window is resized or
// the phone turned. Portrait: the title and best score stand above the runner and the play
// button below it, with the camera showing the podium in the middle; a window a little
// wider than tall keeps this too (see isWide). Landscape: title,
// best score and play button stand in a column right of the middle and the camera frames
// the runner in the room between the left buttons and that column. While the runner
// selection is open (the menu screen hidden) the camera shows the podium in the middle in
// portrait, and in landscape as large as fits between the popup's paging arrows.
#include <vector>

#include "content/UiBuilder.h"
#include "content/menu/ShapeLayout.h"

namespace engine {
class Camera;
}

namespace content {

class MenuLayout : public engine::Component {
public:
    // The portrait camera: the podium in the middle of a tall screen.
    static constexpr engine::Vec3 kEye{0.0f, 2.0f, 7.0f};
    static constexpr engine::Vec3 kLookAt{0.0f, 1.05f, 0.0f};
    static constexpr float kFieldOfView = 50.0f;

    // What the camera keeps in view in landscape: the runner on the podium's top (world
    // units, the podium's centre at the origin) and the podium's front edge.
    static constexpr engine::Vec3 kSubjectMin{-0.55f, -0.3f, -0.3f};
    static constexpr engine::Vec3 kSubjectMax{0.55f, 1.95f, 0.9f};

    GameObject* screen = nullptr;          // the menu's own screen; owned by the scene
    ui::RectTransform* title = nullptr;    // these three move into the landscape column
    ui::RectTransform* bestScore = nullptr;
    ui::RectTransform* play = nullptr;
    // Three a side, top to bottom, the left ones first: in landscape they stand below the
    // top row, closer together on a very wide, short window.
    std::vector<ui::RectTransform*> sideButtons;
    // The runner selection's paging arrows, children of a popup that fills the canvas.
    ui::RectTransform* previousArrow = nullptr;
    ui::RectTransform* nextArrow = nullptr;

    void start() override;
    void lateUpdate() override;

    // Where the runner may stand in a landscape window of that size (screen pixels,
    // origin bottom-left): right of the left buttons, left of the column, under the top row.
    ui::Rect runnerZone(Vec2 window) const;
    // Where the runner on show stands while the runner selection is open in landscape:
    // between its arrows. Empty without them.
    ui::Rect showroomZone(Vec2 window) const;

private:
    struct Placed {
        ui::RectTransform* rect = nullptr;
        Vec2 anchorMin, anchorMax, pivot, position;  // as built, for portrait
    };
    struct Shape {
        Vec2 window{0.0f};
        Vec2 safe{0.0f};  // the safe area's size, where the controls go
        bool landscape = false;
        bool screenShown = false;
        bool operator==(const Shape&) const = default;
    };

    void arrange(const Shape& shape);
    void placePortrait();
    void placeColumn(Vec2 canvas);
    void placeSideButtons(Vec2 canvas);
    void pointCamera(const Shape& shape);
    float canvasScale() const;

    std::vector<Placed> placed_;  // the column's three, then the side buttons
    Shape applied_;
    bool arranged_ = false;
};

}  // namespace content
