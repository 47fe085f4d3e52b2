/*
 * Shrinks RGBA pictures by averaging blocks and writes them as PNG through stb_image_write, whose
 * implementation is compiled into this source as static functions.
 */
#include "engine/render/Image.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

Image downsample(const Image& image, int factor) {
    // A factor of 1 or less returns a plain copy, which also keeps zero out of the divisions
    // below.
    if (factor <= 1) return image;
    Image out{image.width / factor, image.height / factor, {}};
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    const int area = factor * factor;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx) sum += image.pixel(x * factor + dx, y * factor + dy)[c];
                // Adding half the area rounds to nearest: for factor 2 a sum of 10 gives (10 + 2)
                // / 4 = 3, where plain division would give 2.
                out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + area / 2) / area);
            }
    return out;
}

bool writePng(const Image& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "cannot write " + path + ": the image is empty";
        return false;
    }
    // The last argument is the row stride in bytes; rows are stored without gaps, so it is width
    // times 4. A zero result means failure.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "cannot write " + path + " (missing folder or no permission?)";
        return false;
    }
    return true;
}

}  // namespace engine
