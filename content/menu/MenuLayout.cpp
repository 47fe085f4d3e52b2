#include "content/menu/MenuLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace content {
namespace {

// Landscape geometry in reference pixels of the menu canvas.
constexpr float kEdgeReach = 270.0f;     // the side buttons and their captions, from each edge
constexpr float kTopRow = 190.0f;        // the coins, the free-coins video and settings
constexpr float kBottomMargin = 30.0f;
constexpr float kRunnerShare = 0.42f;    // of the room between the side buttons
constexpr float kColumnWidth = 860.0f;   // the title, the widest of the three
constexpr float kColumnHeight = 640.0f;  // from the title's top to the play button's bottom
constexpr float kColumnDrop = 80.0f;     // the column sits a little low, clear of the top row
// Centres of title, best score and play button above the column's centre.
constexpr std::array<float, 3> kColumnRows{250.0f, 85.0f, -190.0f};
constexpr float kSideButton = 220.0f;    // a side button with its caption under it
constexpr float kSideStep = 240.0f;      // from one side button to the next
constexpr float kZoneFill = 0.9f;        // of the runner's zone the runner fills

ui::Rect projected(const engine::Camera& camera, Vec2 window) {
    ui::Rect r{Vec2(1e9f), Vec2(-1e9f)};
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 corner{(i & 1) ? MenuLayout::kSubjectMax.x : MenuLayout::kSubjectMin.x,
                                  (i & 2) ? MenuLayout::kSubjectMax.y : MenuLayout::kSubjectMin.y,
                                  (i & 4) ? MenuLayout::kSubjectMax.z : MenuLayout::kSubjectMin.z};
        const Vec2 p{camera.worldToScreenPoint(corner, window)};
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

// Moves the camera, keeping the direction it looks in, until the subject's picture is as
// large as fits in `zone` (screen pixels) and centred in it. The picture's size goes with
// one over the distance, so a few rounds settle it.
void frameSubject(engine::Camera& camera, ui::Rect zone, Vec2 window) {
    engine::Transform& t = camera.transform();
    const engine::Vec3 centre = (MenuLayout::kSubjectMin + MenuLayout::kSubjectMax) * 0.5f;
    const engine::Vec3 forward = t.forward(), right = t.right(), up = t.up();
    const float halfView = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    float distance = glm::length(MenuLayout::kEye - centre);
    Vec2 shift{0.0f};  // world units along the camera's right and up
    for (int round = 0; round < 8; ++round) {
        t.setPosition(centre - forward * distance + right * shift.x + up * shift.y);
        const ui::Rect seen = projected(camera, window);
        const Vec2 room = zone.size() * kZoneFill;
        distance *= std::max(seen.size().x / room.x, seen.size().y / room.y);
        const float worldPerPixel = 2.0f * distance * halfView / window.y;
        shift -= (zone.center() - seen.center()) * worldPerPixel;
    }
    t.setPosition(centre - forward * distance + right * shift.x + up * shift.y);
}

}  // namespace

void MenuLayout::start() {
    std::vector<ui::RectTransform*> rects{title, bestScore, play};
    rects.insert(rects.end(), sideButtons.begin(), sideButtons.end());
    for (ui::RectTransform* rect : rects)
        if (rect) placed_.push_back({rect, rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition});
    lateUpdate();
}

void MenuLayout::lateUpdate() {
    const Vec2 window = ui::Canvas::screenSize();
    const Shape shape{window, ui::Canvas::safeRect().size(), isWide(window), screen && screen->activeInHierarchy()};
    if (arranged_ && shape == applied_) return;
    arrange(shape);
    applied_ = shape;
    arranged_ = true;
}

void MenuLayout::arrange(const Shape& shape) {
    placePortrait();
    if (shape.landscape) {
        // Controls keep to the safe area; the camera frames the whole screen.
        const Vec2 room = shape.safe / canvasScale();
        placeColumn(room);
        placeSideButtons(room);
    }
    pointCamera(shape);
}

float MenuLayout::canvasScale() const { return screen ? ui::Canvas::scaleAt(screen->transform()) : 1.0f; }

void MenuLayout::placePortrait() {
    for (size_t i = 0; i < placed_.size(); ++i) {
        const Placed& p = placed_[i];
        p.rect->anchorMin = p.anchorMin;
        p.rect->anchorMax = p.anchorMax;
        p.rect->pivot = p.pivot;
        p.rect->anchoredPosition = p.position;
        // The side buttons' scale is their pulse's.
        if (i < kColumnRows.size()) p.rect->transform().setLocalScale(engine::Vec3(1.0f));
    }
}

void MenuLayout::placeColumn(Vec2 canvas) {
    const float room = canvas.x - 2.0f * kEdgeReach;
    const float centreX = kEdgeReach + room * (kRunnerShare + (1.0f - kRunnerShare) * 0.5f);
    const float k = std::clamp(std::min(room * (1.0f - kRunnerShare) / kColumnWidth,
                                        (canvas.y - 2.0f * kTopRow) / kColumnHeight),
                               0.1f, 1.0f);
    for (size_t i = 0; i < placed_.size() && i < kColumnRows.size(); ++i) {
        ui::RectTransform& r = *placed_[i].rect;
        r.anchorMin = r.anchorMax = r.pivot = Vec2(0.5f);
        r.anchoredPosition = {centreX - canvas.x * 0.5f, kColumnRows[i] * k - kColumnDrop};
        r.transform().setLocalScale(engine::Vec3(k, k, 1.0f));
    }
}

void MenuLayout::placeSideButtons(Vec2 canvas) {
    const float room = canvas.y - kTopRow - kBottomMargin;
    const float step = std::clamp((room - kSideButton) * 0.5f, 0.0f, kSideStep);
    // The three rows' block, centred in the room below the top row (y from the canvas centre).
    const float blockTop = canvas.y * 0.5f - kTopRow - (room - kSideButton - 2.0f * step) * 0.5f;
    const float firstRow = blockTop - 80.0f;  // the button's half height; its caption hangs below
    for (size_t i = kColumnRows.size(); i < placed_.size(); ++i) {
        const auto row = static_cast<float>((i - kColumnRows.size()) % 3);
        placed_[i].rect->anchoredPosition.y = firstRow - row * step;
    }
}

ui::Rect MenuLayout::runnerZone(Vec2 window) const {
    const float s = canvasScale();
    const Vec2 canvas = window / s;
    const float room = canvas.x - 2.0f * kEdgeReach;
    const ui::Rect zone{{kEdgeReach, kBottomMargin}, {kEdgeReach + room * kRunnerShare, canvas.y - kTopRow}};
    return {zone.min * s, zone.max * s};
}

ui::Rect MenuLayout::showroomZone(Vec2 window) const {
    if (!previousArrow || !nextArrow) return {};
    // The arrows' own rects, not scaled by the popup's grow-in, so the camera stays put.
    const float s = canvasScale();
    const ui::Rect canvas{Vec2(0.0f), window / s};
    const float left = previousArrow->rectIn(canvas).max.x, right = nextArrow->rectIn(canvas).min.x;
    return {Vec2(left, kBottomMargin) * s, Vec2(right, canvas.max.y - kBottomMargin) * s};
}

void MenuLayout::pointCamera(const Shape& shape) {
    auto* camera = gameObject().getComponent<engine::Camera>();
    if (!camera) return;
    camera->fieldOfView = kFieldOfView;
    transform().setPosition(kEye);
    transform().lookAt(kLookAt);
    if (!shape.landscape) return;
    const ui::Rect zone = shape.screenShown ? runnerZone(shape.window) : showroomZone(shape.window);
    if (!zone.empty()) frameSubject(*camera, zone, shape.window);
}

}  // namespace content
