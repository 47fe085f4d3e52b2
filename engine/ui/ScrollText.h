#pragma once
// A text taller than its window, scrolled by a vertical scrollbar: the text is a child of
// the viewport (which clips it with a RectMask), its rect grows to the height of its
// lines, and the bar's value 1 shows the top, 0 the bottom. The bar's size is the share
// of the text in view, so a short text gets a full-length handle. The mouse wheel over the
// text and a drag that starts on it (a finger's, on a phone) scroll it too.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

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

    static constexpr float kUnitsPerNotch = 120.0f;  // about two lines of the privacy texts

    void update() override;
    void lateUpdate() override;

private:
    bool pointerOnText(Vec2 screen) const;
    // The text's reference pixels that lie out of view; 0 when it all fits.
    float hiddenHeight() const;

    bool dragging_ = false;
    float dragY_ = 0.0f;  // the pointer's last screen y
};

}  // namespace engine::ui
