/*
 * Converts between text and floating point through the C library, behind results shaped like those
 * of <charconv>. Both floatFromChars overloads go through parse, which screens the start of the
 * text before strtof or strtod sees it; floatToChars tries growing precision until the text reads
 * back equal.
 */
#include "engine/core/Chars.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {
namespace {

// from_chars takes no leading space, no '+' and no hexadecimal; strtod would.
bool plainNumberStart(const char* first, const char* last) {
    if (first != last && *first == '-') ++first;
    if (first == last || *first == '+' || *first == ' ' || *first == '-') return false;
    return !(last - first >= 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X'));
}

template <class T, class Parse>
std::from_chars_result parse(const char* first, const char* last, T& value, Parse strto) {
    if (!plainNumberStart(first, last)) return {first, std::errc::invalid_argument};
    const std::string text(first, last);  // strtod needs a terminated string
    char* end = nullptr;
    // The C functions set errno on a range error but do not clear it on success, so a stale ERANGE
    // would look like a failure.
    errno = 0;
    const T parsed = strto(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    // Maps the end found in the copy back into the caller's range. On an error value is left
    // untouched.
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace

std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return parse(first, last, value, [](const char* s, char** end) { return std::strtof(s, end); });
}

std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return parse(first, last, value, [](const char* s, char** end) { return std::strtod(s, end); });
}

std::to_chars_result floatToChars(char* first, char* last, float value) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // Nine digits suffice for any float, while 0.1f stops at one. NaN never compares equal, so
        // it runs to nine.
        if (std::strtof(text, nullptr) == value || digits == 9) break;
    }
    const size_t length = std::strlen(text);
    if (length > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc()};
}

}  // namespace engine
