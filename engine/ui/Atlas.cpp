#include "engine/ui/Atlas.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine::ui {
namespace {

constexpr int kPageSize = 1024;

bool gKeepPixels = true;

std::vector<std::unique_ptr<AtlasPage>>& pages() {
    static std::vector<std::unique_ptr<AtlasPage>> all;
    return all;
}

}  // namespace

AtlasPage::AtlasPage(std::uint32_t id, int width, int height)
    : id_(id), width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * kChannels, 0) {}

std::optional<AtlasRegion> AtlasPage::insert(int width, int height, const std::uint8_t* pixels) {
    // Shelves: fill a row left to right, then open a new row below the tallest so far.
    if (shelfX_ + width + kGap > width_) {
        shelfX_ = kGap;
        shelfY_ += shelfHeight_ + kGap;
        shelfHeight_ = 0;
    }
    if (shelfX_ + width + kGap > width_ || shelfY_ + height + kGap > height_) return std::nullopt;
    const size_t rowBytes = static_cast<size_t>(width) * kChannels;
    Patch patch{++version_, {shelfX_, shelfY_, width, height}, {}};
    if (pixels_.empty())
        patch.pixels.assign(pixels, pixels + rowBytes * height);
    else
        for (int y = 0; y < height; ++y)
            std::memcpy(&pixels_[(static_cast<size_t>(shelfY_ + y) * width_ + shelfX_) * kChannels],
                        pixels + y * rowBytes, rowBytes);
    patches_.push_back(std::move(patch));
    const Vec2 size(static_cast<float>(width_), static_cast<float>(height_));
    AtlasRegion region{id_, Vec2(shelfX_, shelfY_) / size, Vec2(shelfX_ + width, shelfY_ + height) / size};
    shelfX_ += width + kGap;
    shelfHeight_ = std::max(shelfHeight_, height);
    return region;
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
    return id >= 1 && id <= all.size() ? all[id - 1].get() : nullptr;
}

}  // namespace engine::ui
