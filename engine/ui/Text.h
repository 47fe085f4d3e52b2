#pragma once
// UTF-8 text (Latin and Chinese) in one font, sized in reference pixels and drawn at the
// screen's actual pixel size. An outline or a drop shadow keeps it readable over the 3D
// scene. Texts let pointer presses through unless raycastTarget is set, so a score over
// the road does not swallow swipes.
#include <optional>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

struct TextOutline {
    Vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    float width = 2.0f;  // reference pixels
};

struct TextShadow {
    Vec4 color{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 offset{2.0f, -2.0f};  // reference pixels, y up
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string text, int fontSize = 40, Vec4 color = Vec4(1.0f));

    // Shown as it stands when key is empty: numbers, and names the same in every language.
    std::string text;
    // A key of the string table, looked up in the current language when shown, with
    // args for its {0}, {1}...
    std::string key;
    std::vector<std::string> args;
    int fontSize = 40;
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = true;
    bool bestFit = false;
    int minFontSize = 10;
    float lineSpacing = 1.0f;
    std::optional<TextOutline> outline;
    std::optional<TextShadow> shadow;

    void say(std::string key, std::vector<std::string> args = {});
    // A text put together from several keys (a list of controls): built again whenever
    // the language changes.
    void sayWith(std::function<std::string()> compose);
    // What is drawn: the key's text in the current language, else text.
    const std::string& shown() const;

    // Lines for the placement's rect and scale; kept until something changes.
    const TextLayout& layout(const Placement& placement) const;
    void populate(DrawList& list, const Placement& placement) const override;

private:
    TextStyle style() const;
    void addGlyphs(DrawList& list, const Placement& placement, Vec2 shift, const Vec4& color) const;

    struct CacheKey {
        std::string text;
        TextStyle style;
        Vec2 box{0.0f};
        float pixelsPerUnit = 0.0f;
    };
    mutable std::optional<CacheKey> cacheKey_;
    mutable std::string looked_;  // key's text, for lookedKey_ and lookedArgs_ in generation lookedIn_
    std::function<std::string()> compose_;
    mutable std::string lookedKey_;
    mutable std::vector<std::string> lookedArgs_;
    mutable std::uint32_t lookedIn_ = 0;
    mutable TextLayout cache_;
};

}  // namespace engine::ui
