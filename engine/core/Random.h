#pragma once
// Seedable random numbers shared by every draw in the game, so a seed repeats a run.
#include <cstdint>
#include <string>

namespace engine::random {

void seed(std::uint64_t seed);
// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int range(int minInclusive, int maxExclusive);
// Uniform float in [minInclusive, maxInclusive].
float range(float minInclusive, float maxInclusive);
// Uniform float in [0, 1].
float value();
// A random identifier text (32 hex digits in the 8-4-4-4-12 grouping).
std::string identifier();

}  // namespace engine::random
