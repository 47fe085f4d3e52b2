#pragma once
// UTF-8 to UTF-16 and back, for texts that cross into a Java VM. Whatever does not
// decode (a stray byte, an overlong form, a lone surrogate) becomes U+FFFD, so every
// text that crosses is valid on the other side.
#include <string>
#include <string_view>

namespace engine {

std::u16string utf16FromUtf8(std::string_view text);
std::string utf8FromUtf16(std::u16string_view text);

}  // namespace engine
