#pragma once

#include <optional>
#include <string>
#include <variant>

namespace engine {

// One saved value. The alternative's index is the entry's kind in the save file
// (0 int, 1 float, 2 string), so the order here must not change.
using StoredValue = std::variant<int, float, std::string>;

// The value if there is one and it holds a T, else the fallback.
template <class T>
T valueOr(const std::optional<StoredValue>& value, const T& fallback) {
    if (!value) return fallback;
    const T* held = std::get_if<T>(&*value);
    return held ? *held : fallback;
}

}  // namespace engine
