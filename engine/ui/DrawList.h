#pragma once
// What the UI draws in one frame, as coloured and textured triangles in screen pixels,
// grouped in batches that share a texture and a clip. Widgets fill it without GL; the
// GL pass only uploads and draws it, and tests read its geometry.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine::ui {

struct UiVertex {
    Vec2 position;  // screen pixels, origin bottom-left
    Vec2 uv;
    Vec4 color;
};

struct DrawBatch {
    std::uint32_t texture = 0;  // an atlas page id
    std::optional<Rect> clip;   // screen pixels
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class DrawList {
public:
    void clear();
    // Clip for everything added from now on.
    void setClip(const std::optional<Rect>& clip) { clip_ = clip; }

    // An upright rect; uvTop is the texture corner at the rect's top-left.
    void addQuad(std::uint32_t texture, const Rect& screen, Vec2 uvTop, Vec2 uvBottom, const Vec4& color);
    // A convex polygon, corners in order (either winding), drawn as a fan in one colour:
    // its first corner's.
    void addPolygon(std::uint32_t texture, std::span<const UiVertex> corners);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }

private:
    DrawBatch& batchFor(std::uint32_t texture);

    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawBatch> batches_;
    std::optional<Rect> clip_;
};

// Fills the list from every active canvas, lowest sorting order first.
void buildDrawList(DrawList& list);

}  // namespace engine::ui
