#pragma once

#include "engine/storage/KeyValueStore.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// The process-wide store game code reads and writes; a MemoryStore until one is installed.
// Install at startup: references taken from prefs() die with the store they came from.
KeyValueStore& prefs();

// Replaces the current store; an empty pointer puts back a fresh MemoryStore.
void installPrefs(std::unique_ptr<KeyValueStore> store);

struct OpenResult {
    std::unique_ptr<KeyValueStore> store;
    bool persistent = false;  // false: a MemoryStore, nothing survives the session
    std::string message;      // what was reported on stderr; empty on a clean open
};

// Opens dataDir/prefs.db, creating the directory and the file as needed. A damaged file is
// moved aside and a fresh one started with every entry that still reads. A file that
// cannot be written gives a MemoryStore holding what the file holds, and sets the save
// notice. Each is reported once on stderr. Never throws.
OpenResult openSaveStore(const std::filesystem::path& dataDir);

// Why the player's progress cannot be saved ("the disk is full"), for a line shown once
// in the menu: take it to show it.
void setSaveNotice(std::string reason);
std::string takeSaveNotice();

// $XDG_DATA_HOME/bendrunner, else ~/.local/share/bendrunner.
std::filesystem::path defaultDataDir();

}  // namespace engine
