#pragma once
// Reading what a save file still holds when it cannot be used as it is: a damaged file
// before it is moved aside, or one that can be read but not written. Every row that
// reads is kept with its kind and value as stored, whatever they are.
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "engine/storage/StoredValue.h"

namespace engine {

struct SavedRow {
    std::string key;
    std::int64_t kind = 0;
    std::variant<std::int64_t, double, std::string> value;  // a blob is read as its bytes

    bool operator==(const SavedRow&) const = default;
};

struct SalvagedRows {
    std::vector<SavedRow> rows;
    std::size_t lost = 0;  // rows the file knows of (its index lists them) that did not read
    bool opened = false;   // false: not even the file's schema reads
};

// Reads the file without writing anything beside it where it can (immutable as a last
// resort, which leaves out what only its WAL holds). Never throws.
SalvagedRows salvageRows(const std::filesystem::path& file);

// The row as this game reads it, or nothing when its kind and value do not match.
std::optional<StoredValue> decodeRow(const SavedRow& row);

// Creates a fresh save file holding the rows (in WAL mode, as the store keeps it); rows
// that cannot go in its typed table are counted in notStored. Throws sqlite::Error.
void writeFreshFile(const std::filesystem::path& file, const std::vector<SavedRow>& rows, std::size_t& notStored);

}  // namespace engine
