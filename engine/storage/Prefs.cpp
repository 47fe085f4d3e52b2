#include "engine/storage/Prefs.h"

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/Salvage.h"
#include "engine/storage/SqliteStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <utility>

namespace engine {
namespace fs = std::filesystem;

namespace {

const std::string kFileName = "prefs.db";

std::unique_ptr<KeyValueStore>& currentStore() {
    static std::unique_ptr<KeyValueStore> store = std::make_unique<MemoryStore>();
    return store;
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.string() + suffix);
}

OpenResult reported(OpenResult result) {
    log::errorLine(result.message);
    return result;
}

std::mutex& noticeMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& notice() {
    static std::string text;
    return text;
}

// The save cannot be written: a store in memory that starts with what the file holds, so
// the player sees their progress, and takes this session's changes over it.
OpenResult unsaved(const fs::path& where, const SalvagedRows& held, const std::string& reason) {
    auto store = std::make_unique<MemoryStore>();
    for (const SavedRow& row : held.rows) {
        const std::optional<StoredValue> value = decodeRow(row);
        if (!value) continue;
        if (const int* whole = std::get_if<int>(&*value)) store->setInt(row.key, *whole);
        else if (const float* real = std::get_if<float>(&*value)) store->setFloat(row.key, *real);
        else store->setString(row.key, std::get<std::string>(*value));
    }
    setSaveNotice(reason);
    return reported({std::move(store), false,
                     "Save file " + where.string() + ": your progress is shown but cannot be saved (" + reason + ")."});
}

std::string kindOf(const fs::file_status& status) {
    if (fs::is_directory(status)) return "a folder";
    if (fs::is_fifo(status)) return "a pipe (FIFO)";
    if (fs::is_socket(status)) return "a socket";
    if (fs::is_block_file(status) || fs::is_character_file(status)) return "a device";
    return "not a regular file";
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

std::string entries(std::size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

// Moves the damaged file aside as it is, then starts a fresh one with every entry that
// still reads, kind and value as they were.
OpenResult startFresh(const fs::path& file, const std::string& reason) {
    const SalvagedRows salvaged = salvageRows(file);
    std::error_code error;
    const fs::path aside = moveAside(file, error);
    if (error) return unsaved(file, salvaged, reason + ", and moving it aside failed: " + error.message());
    std::size_t notStored = 0;
    try {
        writeFreshFile(file, salvaged.rows, notStored);
    } catch (const sqlite::Error& fresh) {
        return unsaved(file, salvaged, std::string(fresh.what()) + "; the damaged file is " + aside.string());
    }
    const std::size_t kept = salvaged.rows.size() - notStored;
    const std::string damaged = "Save file " + file.string() + " was damaged (" + reason + "); moved it to " +
                                aside.string() + ", kept " + entries(kept) + " (" +
                                std::to_string(salvaged.lost + notStored) + " lost)";
    try {
        return reported({std::make_unique<SqliteStore>(file), true, damaged + " and started afresh with them."});
    } catch (const StoreOpenError& fresh) {
        return unsaved(file, salvaged, std::string(fresh.what()) + ". " + damaged);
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

void setSaveNotice(std::string reason) {
    std::lock_guard lock(noticeMutex());
    notice() = std::move(reason);
}

std::string takeSaveNotice() {
    std::lock_guard lock(noticeMutex());
    return std::exchange(notice(), std::string());
}

OpenResult openSaveStore(const fs::path& dataDir) {
    std::error_code error;
    fs::create_directories(dataDir, error);
    if (error) return unsaved(dataDir, {}, error.message());
    const fs::path file = dataDir / kFileName;
    // SQLite would wait forever on a FIFO, and fail vaguely on a folder.
    const fs::file_status status = fs::status(file, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) return unsaved(file, {}, kFileName + (" is " + kindOf(status)));
    try {
        auto store = std::make_unique<SqliteStore>(file);
        if (store->openNote().empty()) return {std::move(store), true, ""};
        const std::string note = "Save file " + file.string() + ": " + store->openNote() + ".";
        return reported({std::move(store), true, note});
    } catch (const StoreOpenError& failure) {
        if (failure.cause() == StoreOpenError::Cause::Damaged) return startFresh(file, failure.what());
        return unsaved(file, salvageRows(file), failure.what());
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
