#pragma once
// Reading a small text file of lines (a script) whole, with a cap on the file and on each
// line, so a huge file, a stream such as /dev/zero or one endless line is refused after
// reading at most the cap instead of filling memory.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct TextLimits {
    std::size_t maxBytes = 0;
    std::size_t maxLine = 0;  // bytes, its end of line not counted
};

// What --script and --host-script take (--help says so).
inline constexpr TextLimits kScriptLimits{std::size_t{4} << 20, std::size_t{64} << 10};

// The whole text, or nullopt with the reason in error: it cannot be opened or read, it is
// a folder, it is longer than the cap, or a line is.
std::optional<std::string> readLimitedText(const std::filesystem::path& file, const TextLimits& limits,
                                           std::string& error);

// "4 MB", "64 KB": a cap as --help and the messages give it.
std::string sizeText(std::size_t bytes);

}  // namespace engine
