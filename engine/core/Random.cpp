#include "engine/core/Random.h"

#include <algorithm>

namespace engine::random {
namespace {

// SplitMix64: one 64-bit word of state, a handful of operations a draw, and even enough
// for a game (coins draw every frame).
class Generator {
public:
    void seed(std::uint64_t s) { state_ = s; }
    std::uint64_t operator()() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_ = 1;
};

Generator gGenerator;

}  // namespace

void seed(std::uint64_t s) { gGenerator.seed(s); }

// Multiply and shift, drawing again on the few draws that would favour some values.
int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    unsigned __int128 product = static_cast<unsigned __int128>(gGenerator()) * span;
    if (static_cast<std::uint64_t>(product) < span) {
        const std::uint64_t threshold = (0 - span) % span;
        while (static_cast<std::uint64_t>(product) < threshold)
            product = static_cast<unsigned __int128>(gGenerator()) * span;
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 64));
}

float range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on a fine integer grid so both ends can come up.
    const auto step = static_cast<double>(gGenerator() >> 11) / static_cast<double>((1ULL << 53) - 1);
    // Rounding to float may land a hair outside; clamp back.
    return std::clamp(static_cast<float>(minInclusive + (maxInclusive - minInclusive) * step), minInclusive, maxInclusive);
}

float value() { return range(0.0f, 1.0f); }

std::string identifier() {
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) s += '-';
        s += hex[gGenerator() & 15];
    }
    return s;
}

}  // namespace engine::random
