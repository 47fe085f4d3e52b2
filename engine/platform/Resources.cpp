/*
 * Finds the asset folder and reads text files from it. loadText() checks the path, then asks
 * assetDir() for the folder again on every call, so a changed override or environment variable
 * takes effect at the next load. Nothing is cached.
 */
#include "engine/platform/Resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> gOverride;

// The error_code overload makes a missing or unreachable path count as false instead of throwing.
bool isDir(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir, ec);
}

fs::path besideExecutable() {
    std::error_code ec;
    // On Linux this link names the running executable, so the result does not depend on the
    // working directory.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path bin = exe.parent_path();
    if (isDir(bin / "assets")) return bin / "assets";
    if (isDir(bin / ".." / "share" / "bendrunner" / "assets")) return bin / ".." / "share" / "bendrunner" / "assets";
    return {};
}

// A resource path stays inside the asset folder: relative, and never stepping up.
bool safe(const fs::path& relative) {
    if (relative.empty() || relative.is_absolute()) return false;
    for (const fs::path& part : relative)
        if (part == "..") return false;
    return true;
}

std::optional<std::string> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        log::error("cannot read text resource " + file.string());
        return std::nullopt;
    }
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // Searching backwards from position 0 can only match at the very start, so the same bytes
    // later in the text stay.
    if (text.rfind(kBom, 0) == 0) text.erase(0, kBom.size());
    return text;
}

bool isFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

}  // namespace

fs::path Resources::assetDir() {
    if (gOverride) return *gOverride;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("BENDRUNNER_ASSET_DIR"); env && *env) return env;
    if (isDir(BENDRUNNER_ASSET_DIR)) return BENDRUNNER_ASSET_DIR;
    const fs::path installed = besideExecutable();
    return installed.empty() ? fs::path(BENDRUNNER_ASSET_DIR) : installed;
}

void Resources::setAssetDir(const fs::path& dir) { gOverride = dir; }
void Resources::reset() { gOverride.reset(); }

std::optional<std::string> Resources::loadText(std::string_view path) {
    const fs::path relative(path);
    if (!safe(relative)) return std::nullopt;
    const fs::path base = assetDir() / relative;
    fs::path withExtension = base;
    // Appends instead of replacing an extension: "a.b" becomes "a.b.txt". When both files exist,
    // this one wins over the exact name.
    withExtension += ".txt";
    if (isFile(withExtension)) return readFile(withExtension);
    if (isFile(base)) return readFile(base);
    return std::nullopt;
}

}  // namespace engine
