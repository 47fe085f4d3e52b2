#pragma once
// What stands in one slot of an obstacle block's lane.
#include <cstdint>

enum class ItemType : std::int32_t {
    None = 0,
    Train = 1,
    SlantTrain = 2,
    Barigade = 3,
};
