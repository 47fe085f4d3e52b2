// Fuzz target: the save-file reader. Each input is a prefs.db as found in the data
// directory; opening it must never crash, hang or leak, whatever it holds, and the
// store it gives must take a read and a write of every entry.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/Prefs.h"

namespace {

namespace fs = std::filesystem;

const fs::path& dataDir() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "fuzz-save-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        return fs::path(pattern);
    }();
    return dir;
}

void clear(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = dataDir();
    clear(dir);
    std::ofstream(dir / "prefs.db", std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::OpenResult opened = engine::openSaveStore(dir);
    engine::KeyValueStore& store = *opened.store;
    for (const std::string& key : store.keys()) {
        store.setInt(key, store.getInt(key, 0) / 2 + 1);
        (void)store.getString(key, "");
        (void)store.getFloat(key, 0.0f);
    }
    store.setInt("coins", 1);
    store.setString("Mission0", "unlocked");
    (void)engine::takeSaveNotice();
    return 0;
}
