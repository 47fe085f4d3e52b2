/*
 * Collects one frame's triangles into shared vertex and index arrays, cut into batches that are
 * index ranges. buildDrawList clears the list, then sets the clip before each graphic populates
 * it, since a batch takes its clip from that state.
 */
#include "engine/ui/DrawList.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clip_.reset();
}

// Call before appending indices: a new batch starts at the current end of indices_. The reference
// holds only until another batch is added.
DrawBatch& DrawList::batchFor(std::uint32_t texture) {
    // Consecutive draws with the same texture and clip share one batch.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip_)
        batches_.push_back({texture, clip_, static_cast<std::uint32_t>(indices_.size()), 0});
    return batches_.back();
}

void DrawList::addQuad(std::uint32_t texture, const Rect& screen, Vec2 uvTop, Vec2 uvBottom, const Vec4& color) {
    const UiVertex corners[4] = {
        {{screen.min.x, screen.max.y}, uvTop, color},
        {{screen.max.x, screen.max.y}, {uvBottom.x, uvTop.y}, color},
        {{screen.max.x, screen.min.y}, uvBottom, color},
        {{screen.min.x, screen.min.y}, {uvTop.x, uvBottom.y}, color},
    };
    addPolygon(texture, corners);
}

void DrawList::addPolygon(std::uint32_t texture, std::span<const UiVertex> corners) {
    // Returning before batchFor keeps a degenerate polygon from opening an empty batch.
    if (corners.size() < 3) return;
    DrawBatch& batch = batchFor(texture);
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
    // The GL pass takes each triangle's colour from one corner.
    for (auto v = vertices_.begin() + first; v != vertices_.end(); ++v) v->color = corners.front().color;
    // Each triangle shares the first corner. Four corners with first = 8 give 8, 9, 10 and 8, 10,
    // 11, adding 6 to indexCount.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
        indices_.insert(indices_.end(), {first, first + i, first + i + 1});
        batch.indexCount += 3;
    }
}

void buildDrawList(DrawList& list) {
    list.clear();
    forEachGraphic([&](Graphic& g, const Placement& placement, const std::optional<Rect>& clip) {
        list.setClip(clip);
        g.populate(list, placement);
    });
    // Drops the last graphic's clip so that it does not apply to anything added afterwards.
    list.setClip(std::nullopt);
}

}  // namespace engine::ui
