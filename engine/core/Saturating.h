#pragma once
// Adding to a count read from the save: a hand-edited or old file may hold any int, and
// the sum stops at the ends of the range instead of overflowing.
#include <climits>

namespace engine {

inline int saturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

}  // namespace engine
