/*
 * Gathers changed rectangles and turns them into the few worth drawing. Damage::add stores them
 * unclipped, and parts works on clipped copies, so the stored list stays as it was. Merging leaves
 * the copies disjoint, which lets their areas be summed and weighed against the whole frame.
 */
#include "engine/render/Damage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>

namespace engine {
namespace {

// Beyond this share of the frame, one whole pass costs less than several parts.
constexpr double kMostlyAll = 0.6;

// Merges rects that overlap, then the pair whose union adds least, until few enough.
void merge(std::vector<PixelRect>& rects) {
    for (bool merged = true; merged;) {
        merged = false;
        // Erasing shifts the indices, and the union may reach a rect already passed over, so both
        // loops end and the scan starts again.
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (rects[i].overlaps(rects[j])) {
                    rects[i] = rects[i].united(rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    while (rects.size() > Damage::kMostParts) {
        size_t bestI = 0, bestJ = 1;
        std::int64_t bestGrowth = std::numeric_limits<std::int64_t>::max();
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                // The rects are disjoint here, so growth is the unchanged area a union would draw:
                // two 10x10 squares 10 apart side by side give 300 - 100 - 100 = 100.
                const std::int64_t growth = rects[i].united(rects[j]).area() - rects[i].area() - rects[j].area();
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        rects[bestI] = rects[bestI].united(rects[bestJ]);
        // bestJ is above bestI, so the erase does not move the union just stored.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
        merge(rects);  // the union may now overlap others
    }
}

}  // namespace

PixelRect PixelRect::covering(glm::vec2 min, glm::vec2 max) {
    // Far outside any frame (a box reaching round beside the eye) stays representable.
    constexpr float kFar = 1.0e6f;
    // Clamped while still float, as converting a value outside int's range is undefined. For
    // 2.3..5.2 this gives 1..7, pixels 1 to 6.
    const glm::vec2 lo = glm::clamp(glm::floor(min) - 1.0f, -kFar, kFar);
    const glm::vec2 hi = glm::clamp(glm::ceil(max) + 1.0f, -kFar, kFar);
    return {glm::ivec2(lo), glm::ivec2(hi)};
}

std::int64_t PixelRect::area() const {
    if (empty()) return 0;
    // Widened before multiplying: sides of 2,000,000 would overflow 32 bits.
    return static_cast<std::int64_t>(max.x - min.x) * static_cast<std::int64_t>(max.y - min.y);
}

PixelRect PixelRect::united(const PixelRect& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {glm::min(min, other.min), glm::max(max, other.max)};
}

PixelRect PixelRect::clipped(glm::ivec2 size) const { return intersected({glm::ivec2(0), size}); }

PixelRect PixelRect::intersected(const PixelRect& other) const {
    const PixelRect r{glm::max(min, other.min), glm::min(max, other.max)};
    return r.empty() ? PixelRect{} : r;
}

bool PixelRect::overlaps(const PixelRect& o) const {
    // Strict comparisons, as max is exclusive: rects that only share an edge do not overlap.
    return !empty() && !o.empty() && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
}


void Damage::add(const PixelRect& rect) {
    if (rect.empty()) return;
    // Many small changes (a screen of new text) are drawn as the box around them.
    constexpr size_t kMostKept = 64;
    // The 65th rect folds the list into one box, and later rects are added beside it.
    if (rects_.size() == kMostKept) {
        PixelRect around = rect;
        for (const PixelRect& r : rects_) around = around.united(r);
        rects_ = {around};
        return;
    }
    rects_.push_back(rect);
}

std::vector<PixelRect> Damage::parts(glm::ivec2 size) const {
    const PixelRect whole{glm::ivec2(0), size};
    if (all_) return {whole};
    std::vector<PixelRect> rects;
    for (const PixelRect& r : rects_)
        if (const PixelRect c = r.clipped(size); !c.empty()) rects.push_back(c);
    merge(rects);
    std::int64_t area = 0;
    for (const PixelRect& r : rects) area += r.area();
    if (static_cast<double>(area) > kMostlyAll * static_cast<double>(whole.area())) return {whole};
    return rects;
}

}  // namespace engine
