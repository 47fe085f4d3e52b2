#include "engine/ui/Atlas.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine::ui {
namespace {

std::vector<std::unique_ptr<AtlasPage>>& pages() {
    static std::vector<std::unique_ptr<AtlasPage>> all;
    return all;
}

}  // namespace

AtlasPage::AtlasPage(std::uint32_t id, int width, int height, int channels)
    : id_(id), width_(width), height_(height), channels_(channels),
      pixels_(static_cast<size_t>(width) * height * channels, 0) {}

std::optional<AtlasRegion> AtlasPage::insert(int width, int height, const std::uint8_t* pixels) {
    // Shelves: fill a row left to right, then open a new row below the tallest so far.
    if (shelfX_ + width + kGap > width_) {
        shelfX_ = kGap;
        shelfY_ += shelfHeight_ + kGap;
        shelfHeight_ = 0;
    }
    if (shelfX_ + width + kGap > width_ || shelfY_ + height + kGap > height_) return std::nullopt;
    const size_t rowBytes = static_cast<size_t>(width) * channels_;
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels_[(static_cast<size_t>(shelfY_ + y) * width_ + shelfX_) * channels_],
                    pixels + y * rowBytes, rowBytes);
    const Vec2 size(static_cast<float>(width_), static_cast<float>(height_));
    AtlasRegion region{id_, Vec2(shelfX_, shelfY_) / size, Vec2(shelfX_ + width, shelfY_ + height) / size};
    shelfX_ += width + kGap;
    shelfHeight_ = std::max(shelfHeight_, height);
    ++version_;
    return region;
}

AtlasPage& newAtlasPage(int width, int height, int channels) {
    auto& all = pages();
    all.push_back(std::make_unique<AtlasPage>(static_cast<std::uint32_t>(all.size() + 1), width, height, channels));
    return *all.back();
}

const AtlasPage* atlasPage(std::uint32_t id) {
    auto& all = pages();
    return id >= 1 && id <= all.size() ? all[id - 1].get() : nullptr;
}

}  // namespace engine::ui
