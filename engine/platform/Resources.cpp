/*
 * Turns a relative resource path into text. loadText refuses paths that could leave the asset
 * folder and passes the rest to loadFrom, which asks one ResourceSource for the bytes under two
 * names and strips the byte-order mark. That source is the one held in gInstalled or, while it is
 * empty, a FolderResources built for the single call, so the environment and folders are looked at
 * again on each load. Installing a source destroys the previous one, so no read may still be
 * running in it.
 */
#include "engine/platform/Resources.h"

#include <SDL2/SDL_rwops.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<ResourceSource> gInstalled;

bool isDir(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir, ec);
}

bool isFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

fs::path besideExecutable() {
    std::error_code ec;
    // The link names the running binary, so the result does not depend on the working directory.
    // Where it cannot be read, the empty path means nothing was found.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path bin = exe.parent_path();
    if (isDir(bin / "assets")) return bin / "assets";
    if (isDir(bin / ".." / "share" / "bendrunner" / "assets")) return bin / ".." / "share" / "bendrunner" / "assets";
    return {};
}

// A resource path stays inside the asset folder: relative, and never stepping up.
bool safe(const fs::path& relative) {
    // An absolute path would replace the folder in FolderResources' dir_ / path instead of
    // extending it.
    if (relative.empty() || relative.is_absolute()) return false;
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused although it stays inside.
    for (const fs::path& part : relative)
        if (part == "..") return false;
    return true;
}

std::optional<std::string> loadFrom(ResourceSource& source, const fs::path& relative) {
    fs::path withExtension = relative;
    // Appends to the file name itself, where /= would add a new path part. "notes.txt" is
    // therefore tried as "notes.txt.txt" first.
    withExtension += ".txt";
    std::optional<std::string> text = source.read(withExtension);
    if (!text) text = source.read(relative);
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text && text->rfind(kBom, 0) == 0) text->erase(0, kBom.size());
    return text;
}

}  // namespace

std::optional<std::string> FolderResources::read(const fs::path& path) {
    const fs::path file = dir_ / path;
    // Absence is not logged, because loadFrom normally probes a name that may not exist.
    if (!isFile(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        log::error("cannot read text resource " + file.string());
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> SdlFileResources::read(const fs::path& path) {
    const std::string name = prefix_ + path.generic_string();
    SDL_RWops* file = SDL_RWFromFile(name.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string text;
    char chunk[4096];
    size_t got = 0;
    while ((got = SDL_RWread(file, chunk, 1, sizeof chunk)) > 0) text.append(chunk, got);
    // A short read with an error set is a failure; the end of the file is not.
    const bool failed = SDL_RWtell(file) < 0 || SDL_RWtell(file) != SDL_RWsize(file);
    SDL_RWclose(file);
    if (failed) {
        log::error("cannot read text resource " + name);
        return std::nullopt;
    }
    return text;
}

fs::path Resources::assetDir() {
    // A variable set to an empty string counts as unset; any other value wins without a check that
    // the folder exists.
    if (const char* env = std::getenv("BENDRUNNER_ASSET_DIR"); env && *env) return env;
    if (isDir(BENDRUNNER_ASSET_DIR)) return BENDRUNNER_ASSET_DIR;
    const fs::path installed = besideExecutable();
    // With no folder found, the compiled-in path still comes back, and reads below it end in
    // nullopt.
    return installed.empty() ? fs::path(BENDRUNNER_ASSET_DIR) : installed;
}

void Resources::install(std::unique_ptr<ResourceSource> source) { gInstalled = std::move(source); }
void Resources::setAssetDir(const fs::path& dir) { install(std::make_unique<FolderResources>(dir)); }
void Resources::reset() { install(nullptr); }

std::optional<std::string> Resources::loadText(std::string_view path) {
    const fs::path relative(path);
    if (!safe(relative)) return std::nullopt;
    if (gInstalled) return loadFrom(*gInstalled, relative);
    FolderResources desktop(assetDir());
    return loadFrom(desktop, relative);
}

}  // namespace engine
