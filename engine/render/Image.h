#pragma once
// An 8-bit RGBA picture in memory, top row first, and PNG output.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Averages each factor x factor block into one pixel (the size must divide evenly).
Image downsample(const Image& image, int factor);

// Writes a PNG; false with the reason in `error` when the file cannot be written.
bool writePng(const Image& image, const std::string& path, std::string& error);

}  // namespace engine
