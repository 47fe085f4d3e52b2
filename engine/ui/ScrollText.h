#pragma once
// A text taller than its window, scrolled by a vertical scrollbar: the text is a child of
// the viewport (which clips it with a RectMask), its rect grows to the height of its
// lines, and the bar's value 1 shows the top, 0 the bottom. The bar's size is the share
// of the text in view, so a short text gets a full-length handle.
#include "engine/core/Component.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;
class Text;

class ScrollText : public Component {
public:
    // All three are owned by this object's tree.
    RectTransform* viewport = nullptr;
    Text* text = nullptr;
    Scrollbar* bar = nullptr;

    void lateUpdate() override;
};

}  // namespace engine::ui
