#include "engine/ui/Atlas.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine::ui {
namespace {

constexpr int kPageSize = 1024;

bool gKeepPixels = true;

// Held by pointer so that an AtlasPage& handed out stays valid when the vector grows.
std::vector<std::unique_ptr<AtlasPage>>& pages() {
    static std::vector<std::unique_ptr<AtlasPage>> all;
    return all;
}

}  // namespace

AtlasPage::AtlasPage(std::uint32_t id, int width, int height)
    : id_(id), width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * kChannels, 0) {}

// The first shelf tall enough with room left, so short glyphs fill the ends of rows that
// a tall picture opened; else the last shelf, grown taller when it must (nothing lies
// below it yet); else a new shelf below the rest. Null when the page is full.
AtlasPage::Shelf* AtlasPage::shelfFor(int width, int height) {
    const auto hasRoom = [&](const Shelf& s) { return s.x + width + kGap <= width_; };
    for (Shelf& s : shelves_)
        if (height <= s.height && hasRoom(s)) return &s;
    if (!shelves_.empty() && hasRoom(shelves_.back()) && shelves_.back().y + height + kGap <= height_) {
        shelves_.back().height = height;
        return &shelves_.back();
    }
    const int y = shelves_.empty() ? kGap : shelves_.back().y + shelves_.back().height + kGap;
    if (kGap + width + kGap > width_ || y + height + kGap > height_) return nullptr;
    shelves_.push_back({y, height, kGap});
    return &shelves_.back();
}

std::optional<AtlasRegion> AtlasPage::insert(int width, int height, const std::uint8_t* pixels) {
    Shelf* shelf = shelfFor(width, height);
    if (!shelf) return std::nullopt;
    const int x = shelf->x, y = shelf->y;
    shelf->x += width + kGap;
    const size_t rowBytes = static_cast<size_t>(width) * kChannels;
    Patch patch{++version_, {x, y, width, height}, {}};
    if (pixels_.empty())
        patch.pixels.assign(pixels, pixels + rowBytes * height);
    else
        for (int row = 0; row < height; ++row)
            std::memcpy(&pixels_[(static_cast<size_t>(y + row) * width_ + x) * kChannels], pixels + row * rowBytes,
                        rowBytes);
    patches_.push_back(std::move(patch));
    const Vec2 size(static_cast<float>(width_), static_cast<float>(height_));
    return AtlasRegion{id_, Vec2(x, y) / size, Vec2(x + width, y + height) / size};
}

std::vector<std::uint8_t> AtlasPage::texels(const Patch& patch) const {
    if (!patch.pixels.empty() || pixels_.empty()) return patch.pixels;
    const AtlasRect& r = patch.rect;
    const size_t rowBytes = static_cast<size_t>(r.width) * kChannels;
    std::vector<std::uint8_t> out(rowBytes * r.height);
    for (int y = 0; y < r.height; ++y)
        std::memcpy(&out[y * rowBytes], &pixels_[(static_cast<size_t>(r.y + y) * width_ + r.x) * kChannels], rowBytes);
    return out;
}

void AtlasPage::uploaded(std::uint32_t version) {
    if (gKeepPixels) return;  // another texture may yet need any patch: they are rects only
    std::vector<std::uint8_t>().swap(pixels_);  // gives the memory back, not only the size
    std::erase_if(patches_, [version](const Patch& p) { return p.version <= version; });
}

void AtlasPage::keepPixelsAfterUpload(bool keep) { gKeepPixels = keep; }

AtlasRegion packPicture(int width, int height, const std::uint8_t* rgba) {
    auto& all = pages();
    if (!all.empty())
        if (auto region = all.back()->insert(width, height, rgba)) return *region;
    all.push_back(std::make_unique<AtlasPage>(static_cast<std::uint32_t>(all.size() + 1), kPageSize, kPageSize));
    return all.back()->insert(width, height, rgba).value_or(AtlasRegion{});
}

AtlasPage* atlasPage(std::uint32_t id) {
    auto& all = pages();
    // Ids are list positions plus one, which holds because pages are never removed or reordered.
    return id >= 1 && id <= all.size() ? all[id - 1].get() : nullptr;
}

}  // namespace engine::ui
