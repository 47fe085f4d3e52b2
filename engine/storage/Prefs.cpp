#include "engine/storage/Prefs.h"

#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <iostream>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.db";

std::unique_ptr<KeyValueStore>& currentStore() {
    static std::unique_ptr<KeyValueStore> store = std::make_unique<MemoryStore>();
    return store;
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.string() + suffix);
}

OpenResult reported(OpenResult result) {
    std::cerr << result.message << '\n';
    return result;
}

OpenResult sessionOnly(const fs::path& where, const std::string& reason) {
    return reported({std::make_unique<MemoryStore>(), false,
                     "Cannot save to " + where.string() + ": " + reason +
                         ". Progress will not be saved this session."});
}

// prefs.db.corrupt-YYYYMMDD-HHMMSS, with a counter if that name is taken.
fs::path asideName(const fs::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const fs::path base = withSuffix(file, std::string(".corrupt-") + stamp);
    fs::path name = base;
    std::error_code ignored;  // a name we cannot check fails at the rename instead
    for (int n = 2; fs::exists(name, ignored) || fs::exists(withSuffix(name, "-wal"), ignored); ++n) {
        name = withSuffix(base, "-" + std::to_string(n));
    }
    return name;
}

// Renames the file and its WAL companions; a WAL left behind would be replayed into the
// fresh file, so failing to move one counts as failing.
fs::path moveAside(const fs::path& file, std::error_code& error) {
    const fs::path aside = asideName(file);
    fs::rename(file, aside, error);
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = withSuffix(file, suffix);
        if (!error && fs::exists(companion, error)) fs::rename(companion, withSuffix(aside, suffix), error);
    }
    return aside;
}

OpenResult startFresh(const fs::path& file, const std::string& reason) {
    std::error_code error;
    const fs::path aside = moveAside(file, error);
    if (error) return sessionOnly(file, reason + ", and moving it aside failed: " + error.message());
    const std::string damaged = "Save file " + file.string() + " was damaged (" + reason +
                                "); moved it to " + aside.string();
    try {
        return reported({std::make_unique<SqliteStore>(file), true, damaged + " and started afresh."});
    } catch (const StoreOpenError& fresh) {
        return sessionOnly(file, std::string(fresh.what()) + ". " + damaged);
    }
}

fs::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = getpwuid(getuid())) return user->pw_dir;
    return ".";
}

}  // namespace

KeyValueStore& prefs() { return *currentStore(); }

void installPrefs(std::unique_ptr<KeyValueStore> store) {
    currentStore() = store ? std::move(store) : std::make_unique<MemoryStore>();
}

OpenResult openSaveStore(const fs::path& dataDir) {
    std::error_code error;
    fs::create_directories(dataDir, error);
    if (error) return sessionOnly(dataDir, error.message());
    const fs::path file = dataDir / kFileName;
    try {
        return {std::make_unique<SqliteStore>(file), true, ""};
    } catch (const StoreOpenError& failure) {
        if (failure.cause() == StoreOpenError::Cause::Damaged) return startFresh(file, failure.what());
        return sessionOnly(file, failure.what());
    }
}

fs::path defaultDataDir() {
    // Relative values are invalid by the XDG rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "bendrunner";
    }
    return homeDir() / ".local" / "share" / "bendrunner";
}

}  // namespace engine
