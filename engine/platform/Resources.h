#pragma once
// Text resources of the game, loaded by path inside the asset folder: "privacy/list"
// reads privacy/list.txt there (or the file named exactly so). Where the asset folder is
// depends on the platform, behind one interface:
//   desktop   FolderResources: the folder set with setAssetDir, $BENDRUNNER_ASSET_DIR,
//             the source tree's assets/ compiled in, then for an installed game assets/
//             next to the executable or ../share/bendrunner/assets from it
//   browser   FolderResources on /assets, the page's packed file system
//   Android   SdlFileResources: SDL opens a relative path inside the APK's assets
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ResourceSource {
public:
    virtual ~ResourceSource() = default;
    // The bytes of the file at `path` (relative, inside the assets); nullopt when there is
    // none. A file that exists but cannot be read is reported on the error log.
    virtual std::optional<std::string> read(const std::filesystem::path& path) = 0;
};

class FolderResources : public ResourceSource {
public:
    explicit FolderResources(std::filesystem::path dir) : dir_(std::move(dir)) {}
    std::optional<std::string> read(const std::filesystem::path& path) override;

private:
    std::filesystem::path dir_;
};

// Through SDL's file reading, `prefix` put before each path: on Android an empty prefix
// reads the APK's assets; elsewhere it reads files.
class SdlFileResources : public ResourceSource {
public:
    explicit SdlFileResources(std::string prefix) : prefix_(std::move(prefix)) {}
    std::optional<std::string> read(const std::filesystem::path& path) override;

private:
    std::string prefix_;
};

class Resources {
public:
    // The text in UTF-8 without a leading byte-order mark; nullopt when there is no such
    // resource (or the path leaves the asset folder).
    static std::optional<std::string> loadText(std::string_view path);

    // Where resources come from; nullptr: the desktop's asset folder (assetDir).
    static void install(std::unique_ptr<ResourceSource> source);
    static std::filesystem::path assetDir();
    static void setAssetDir(const std::filesystem::path& dir);
    // Back to the desktop's asset folder (tests).
    static void reset();
};

}  // namespace engine
