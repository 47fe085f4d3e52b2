#pragma once
// Two arrangements of a popup's rects, one for a tall window (as built) and one for a wide
// one, switched when the window changes shape: a card too tall for a landscape window
// becomes wide instead of shrinking until its text cannot be read.
#include <vector>

#include "content/UiBuilder.h"
#include "engine/ui/Canvas.h"

namespace content {

// Width over height from which a window counts as wide. A little wider than tall still
// takes the tall arrangements: they fit there with room to spare.
inline constexpr float kWideAspect = 1.3f;

inline bool isWide(Vec2 window) { return window.x >= kWideAspect * window.y; }

// A built UI object's rect.
inline ui::RectTransform& rectOf(GameObject& o) { return *o.getComponent<ui::RectTransform>(); }

class ShapeLayout : public engine::Component {
public:
    // In a wide window the rect's pivot stands at `anchor` of its parent, moved by
    // `position`. Its tall arrangement is the one it has now.
    void addWide(ui::RectTransform& rect, Vec2 anchor, Vec2 size, Vec2 position) {
        addWide(rect, anchor, anchor, size, position);
    }
    void addWide(ui::RectTransform& rect, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 position) {
        entries_.push_back({&rect, placing(rect), {anchor, anchor, pivot, position, size}});
    }

    void onEnable() override { update(); }
    // Before the popup's fit to the window, which runs late in the frame.
    void update() override {
        const bool wide = isWide(ui::Canvas::safeRect().size());
        if (applied_ && wide == wide_) return;
        for (const Entry& e : entries_) apply(*e.rect, wide ? e.wide : e.tall);
        wide_ = wide;
        applied_ = true;
    }

private:
    struct Placing {
        Vec2 anchorMin, anchorMax, pivot, position, size;
    };
    struct Entry {
        ui::RectTransform* rect;  // owned by the scene, under this component's object
        Placing tall, wide;
    };

    static Placing placing(const ui::RectTransform& r) {
        return {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta};
    }
    static void apply(ui::RectTransform& r, const Placing& p) {
        r.anchorMin = p.anchorMin;
        r.anchorMax = p.anchorMax;
        r.pivot = p.pivot;
        r.anchoredPosition = p.position;
        r.sizeDelta = p.size;
    }

    std::vector<Entry> entries_;
    bool wide_ = false;
    bool applied_ = false;
};

}  // namespace content
