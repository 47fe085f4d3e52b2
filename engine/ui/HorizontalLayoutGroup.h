#pragma once
// Lines its active children up left to right inside its rect, less padding, with spacing
// between them; the row as a whole and each child across it sit by childAlignment.
// With controlChildWidth / controlChildHeight it also sizes them: equal shares of the
// width, the full inner height. Children are placed whenever the UI is laid out.
#include "engine/core/Component.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class HorizontalLayoutGroup : public Component {
public:
    float spacing = 0.0f;
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;
    bool controlChildWidth = false;
    bool controlChildHeight = false;

    // Writes the children's anchors, positions and sizes for this object's rect.
    void arrange(const Rect& rect);
};

}  // namespace engine::ui
