#pragma once
// Text resources of the game, loaded by path inside the asset folder: "privacy/list"
// reads <assets>/privacy/list.txt (or the file named exactly so). The asset folder is,
// in order: the one set with setAssetDir, $BENDRUNNER_ASSET_DIR, the source tree's
// assets/ compiled in, then for an installed game assets/ next to the executable or
// ../share/bendrunner/assets from it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // The text in UTF-8 without a leading byte-order mark; nullopt when there is no such
    // resource (or the path leaves the asset folder). A file that exists but cannot be
    // read is reported on the error log.
    static std::optional<std::string> loadText(std::string_view path);

    static std::filesystem::path assetDir();
    static void setAssetDir(const std::filesystem::path& dir);
    // Forgets setAssetDir (tests).
    static void reset();
};

}  // namespace engine
