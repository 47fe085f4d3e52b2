#pragma once
// Names with a number on the end ("P3", "k0"), appended rather than joined with `+`: GCC
// 12 warns falsely (-Wrestrict) about a literal joined to a temporary string.
#include <string>
#include <string_view>

namespace test_support {

inline std::string numbered(std::string_view prefix, long long number) {
    std::string name(prefix);
    name += std::to_string(number);
    return name;
}

}  // namespace test_support
