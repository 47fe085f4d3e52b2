#pragma once
// <charconv> for floating point too: std::from_chars / std::to_chars where the C++ library
// has them for floats, the C library's strtof / strtod and snprintf where it has not (the
// browser build's). Same contract as the std functions for the forms this game writes.
#include <charconv>
#include <type_traits>

namespace engine {

std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
// The shortest text that reads back as the same float.
std::to_chars_result floatToChars(char* first, char* last, float value);

template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    if constexpr (std::is_floating_point_v<T>)
        return floatFromChars(first, last, value);
    else
        return std::from_chars(first, last, value);
#endif
}

inline std::to_chars_result toChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    return floatToChars(first, last, value);
#endif
}

}  // namespace engine
