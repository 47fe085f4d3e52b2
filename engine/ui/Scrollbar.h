#pragma once
// A bar whose handle slides along its track: value 0..1 is the handle's position, size
// 0..1 its length as a share of the track. The handle is a child whose rect is placed
// inside its parent's rect (the track) by anchors. Dragging the handle, or pressing the
// track (the handle jumps under the pointer, then follows it), changes the value.
#include "engine/core/World.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Scrollbar : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value() const { return value_; }
    // Clamped to 0..1; listeners hear of a change.
    void setValue(float value);
    float size() const { return size_; }
    void setSize(float size);
    Direction direction() const { return direction_; }
    void setDirection(Direction direction);

    // The sliding child; it becomes the tinted graphic when it has one.
    void setHandle(RectTransform* handle);
    RectTransform* handle() const { return handle_.get(); }

    Listeners<float> onValueChanged;

    void onEnable() override;

protected:
    void pressed(Vec2 screen) override;
    void dragged(Vec2 screen) override;

private:
    int axis() const;
    bool reversed() const;
    void placeHandle();
    Rect trackRect() const;

    Ref<RectTransform> handle_;
    float value_ = 0.0f;
    float size_ = 0.2f;
    Direction direction_ = Direction::LeftToRight;
    float grabOffset_ = 0.0f;  // pointer minus handle centre along the axis, screen pixels
};

}  // namespace engine::ui
