#pragma once
// Building blocks for the game's screens: the palette, anchor points and a builder of
// rects, labels, icons, rounded buttons and popup cards on a canvas, so the run's HUD and
// the menus share one look.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScaleToFit.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/SoundManager.h"

namespace content {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
namespace ui = engine::ui;
namespace sprites = engine::ui::sprites;

namespace colour {
inline const Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
inline const Vec4 ink{0.05f, 0.06f, 0.14f, 1.0f};  // text outlines
inline const Vec4 glass{0.06f, 0.08f, 0.18f, 0.72f};  // panels over the road
inline const Vec4 dim{0.02f, 0.03f, 0.08f, 0.62f};    // behind popups
inline const Vec4 card{0.13f, 0.17f, 0.33f, 1.0f};  // opaque: what is behind must not show through
inline const Vec4 cardHeader{0.21f, 0.27f, 0.52f, 1.0f};
inline const Vec4 well{0.08f, 0.10f, 0.22f, 1.0f};
inline const Vec4 gold{1.0f, 0.80f, 0.18f, 1.0f};
inline const Vec4 green{0.27f, 0.76f, 0.33f, 1.0f};
inline const Vec4 blue{0.20f, 0.55f, 0.96f, 1.0f};
inline const Vec4 orange{0.98f, 0.58f, 0.16f, 1.0f};
inline const Vec4 red{0.90f, 0.26f, 0.26f, 1.0f};
inline const Vec4 purple{0.62f, 0.36f, 0.95f, 1.0f};
inline const Vec4 muted{0.72f, 0.77f, 0.92f, 1.0f};
}  // namespace colour

constexpr float kCharacterHeight = 1.8f;  // the characters as modelled, before the runners' scale

// Points of a parent rect (anchor fractions).
inline const Vec2 kTopLeft{0.0f, 1.0f};
inline const Vec2 kTop{0.5f, 1.0f};
inline const Vec2 kTopRight{1.0f, 1.0f};
inline const Vec2 kCentre{0.5f, 0.5f};
inline const Vec2 kBottom{0.5f, 0.0f};
inline const Vec2 kLeft{0.0f, 0.5f};

// A builder's text: a key of the string table (with arguments for its {0}, {1}...), or,
// made with asIs, a number or name shown as it stands in every language.
struct UiText {
    UiText(const char* key) : key(key) {}  // NOLINT: a key is the usual case
    explicit UiText(std::string key, std::vector<std::string> args = {}) : key(std::move(key)), args(std::move(args)) {}
    std::string key;
    std::vector<std::string> args;
    std::string text;
    bool empty() const { return key.empty() && text.empty(); }
};

inline UiText asIs(std::string text) {
    UiText w{""};
    w.text = std::move(text);
    return w;
}

inline void say(ui::Text& t, const UiText& w) {
    if (w.key.empty()) {
        t.say("");
        t.text = w.text;
    } else {
        t.say(w.key, w.args);
    }
}

class Builder {
public:
    explicit Builder(engine::Scene& scene) : scene_(scene) {}

    // A rect anchored (with its pivot) at one point of its parent.
    GameObject& node(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position = Vec2(0.0f)) {
        GameObject& o = scene_.createObject(name, &parent);
        o.addComponent<ui::RectTransform>().anchorAt(anchor, size, position);
        return o;
    }

    GameObject& fill(GameObject& parent, const char* name, Vec2 margin = Vec2(0.0f)) {
        GameObject& o = scene_.createObject(name, &parent);
        o.addComponent<ui::RectTransform>().stretch(margin, margin);
        return o;
    }

    static ui::Image& paint(GameObject& o, ui::SpritePtr sprite, Vec4 color) {
        return o.addComponent<ui::Image>(std::move(sprite), color);
    }

    static ui::Text& write(GameObject& o, const UiText& words, int size, Vec4 color = colour::white,
                           float outline = 0.0f) {
        ui::Text& t = o.addComponent<ui::Text>("", size, color);
        say(t, words);
        t.wrap = false;
        t.bestFit = true;  // a longer translation shrinks to its box rather than spill out
        if (outline > 0.0f) t.outline = ui::TextOutline{colour::ink, outline};
        t.shadow = ui::TextShadow{{0.0f, 0.0f, 0.0f, 0.35f}, {0.0f, -4.0f}};
        return t;
    }

    ui::Text& label(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, const UiText& words,
                    int fontSize, Vec4 color = colour::white, float outline = 0.0f) {
        return write(node(parent, name, anchor, size, position), words, fontSize, color, outline);
    }

    GameObject& icon(GameObject& parent, const char* name, ui::SpritePtr sprite, Vec2 anchor, Vec2 size,
                     Vec2 position = Vec2(0.0f), Vec4 color = colour::white) {
        GameObject& o = node(parent, name, anchor, size, position);
        paint(o, std::move(sprite), color).preserveAspect = true;
        return o;
    }

    // A rounded button with an optional icon left of its caption; clicks play the click
    // sound unless the handler plays it itself.
    GameObject& button(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, Vec4 color,
                       ui::SpritePtr glyph, const UiText& caption, std::function<void()> onClick,
                       bool clickSound = true) {
        GameObject& o = node(parent, name, anchor, size, position);
        paint(o, sprites::roundedRect(size.y * 0.5f), color);
        // A soft highlight over the upper half of a captioned button gives it some depth.
        if (!caption.empty()) {
            GameObject& gloss = node(o, "Gloss", kTop, {size.x - 36.0f, size.y * 0.42f}, {0.0f, -8.0f});
            paint(gloss, sprites::roundedRect(size.y * 0.21f), {1.0f, 1.0f, 1.0f, 0.16f}).raycastTarget = false;
        }
        const float iconSize = size.y * 0.52f;
        if (glyph && caption.empty()) {
            icon(o, "Icon", glyph, kCentre, {iconSize, iconSize});
        } else if (glyph) {
            // Icon and caption side by side, the caption shrinking to fit what is left.
            const float pad = size.y * 0.3f;
            icon(o, "Icon", glyph, kLeft, {iconSize, iconSize}, {pad, 0.0f});
            const float left = pad + iconSize + 16.0f;
            ui::Text& text = label(o, "Caption", kLeft, {size.x - left - pad, size.y}, {left, 0.0f}, caption,
                                   static_cast<int>(size.y * 0.36f), colour::white, 3.0f);
            text.bestFit = true;
        } else {
            label(o, "Caption", kCentre, {size.x - 40.0f, size.y}, {0.0f, 0.0f}, caption,
                  static_cast<int>(size.y * 0.38f), colour::white, 3.0f)
                .bestFit = true;
        }
        o.addComponent<ui::Button>().onClick.addListener([call = std::move(onClick), clickSound] {
            if (SoundManager* sound = engine::linked(SoundManager::instance()); sound && clickSound) sound->PlayButtonClickSound();
            call();
        });
        return o;
    }

    // A picture over the whole screen, the notch's bands included, under the parent's
    // other children.
    GameObject& backdrop(GameObject& parent, Vec4 color) {
        GameObject& o = fill(parent, "Backdrop");
        o.getComponent<ui::RectTransform>()->fillsScreen = true;
        paint(o, sprites::solid(), color);
        return o;
    }

    // A full-screen dimmer holding a centred card with a coloured title band over its top
    // edge; card and band shrink together to fit a short or narrow window.
    GameObject& popup(GameObject& canvas, const char* name, Vec2 cardSize, const UiText& title,
                      Vec4 titleColour, GameObject** cardOut) {
        constexpr float kBand = 150.0f;  // the title band's height; half of it stands above the card
        GameObject& root = fill(canvas, name);
        backdrop(root, colour::dim);  // catches presses so nothing behind is pressed
        GameObject& frame = node(root, "Frame", kCentre, {cardSize.x, cardSize.y + kBand * 0.5f});
        frame.addComponent<ui::ScaleToFit>();
        GameObject& c = node(frame, "Card", kBottom, cardSize);
        paint(c, sprites::roundedRect(56.0f), colour::card);
        GameObject& band = node(c, "Title", kTop, {cardSize.x - 80.0f, kBand}, {0.0f, kBand * 0.5f});
        paint(band, sprites::roundedRect(75.0f), titleColour);
        write(band, title, 80, colour::white, 5.0f);
        *cardOut = &c;
        return root;
    }

    static constexpr float kResultRowHeight = 120.0f;

    // A "label ..... value" line on a card, its top edge at y, returning the value text.
    ui::Text& resultRow(GameObject& card, const char* name, float y, const UiText& caption,
                        ui::SpritePtr glyph, Vec4 valueColour) {
        GameObject& row = node(card, name, kTop, {700.0f, kResultRowHeight}, {0.0f, y});
        paint(row, sprites::roundedRect(36.0f), colour::well);
        ui::Text& title = label(row, "Caption", kLeft, {360.0f, 120.0f}, {40.0f, 0.0f}, caption, 46, colour::muted);
        title.alignment = ui::Alignment::MiddleLeft;
        GameObject& valueObject = node(row, "Value", {1.0f, 0.5f}, {300.0f, 120.0f}, {-40.0f, 0.0f});
        ui::Text& value = write(valueObject, asIs("0"), 64, valueColour, 4.0f);
        value.alignment = ui::Alignment::MiddleRight;
        if (glyph) icon(row, "Icon", glyph, {1.0f, 0.5f}, {64.0f, 64.0f}, {-360.0f, 0.0f}, valueColour);
        return value;
    }

    engine::Scene& scene() { return scene_; }

private:
    engine::Scene& scene_;
};

}  // namespace content
