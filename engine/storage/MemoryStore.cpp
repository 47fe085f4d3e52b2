/*
 * Keeps the entries in one map behind a recursive mutex: typed reads go through find, typed writes
 * through put, and a transaction holds the mutex throughout, with a full copy of the map to go
 * back to.
 */
#include "engine/storage/MemoryStore.h"

namespace engine {

bool MemoryStore::hasKey(const std::string& key) const { return find(key).has_value(); }

int MemoryStore::getInt(const std::string& key, int fallback) const {
    return valueOr(find(key), fallback);
}

float MemoryStore::getFloat(const std::string& key, float fallback) const {
    return valueOr(find(key), fallback);
}

std::string MemoryStore::getString(const std::string& key, const std::string& fallback) const {
    return valueOr(find(key), fallback);
}

void MemoryStore::setInt(const std::string& key, int value) { put(key, value); }

void MemoryStore::setFloat(const std::string& key, float value) { put(key, value); }

void MemoryStore::setString(const std::string& key, const std::string& value) { put(key, value); }

void MemoryStore::deleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    entries_.erase(key);
}

void MemoryStore::deleteAll() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

std::vector<std::string> MemoryStore::keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& entry : entries_) names.push_back(entry.first);
    return names;
}

void MemoryStore::beginTransaction() {
    // Stays locked on return; being recursive, it still lets this thread's own calls through.
    mutex_.lock();
    before_.push_back(entries_);
}

// Must run on the thread that began. With 5 stored, begin, set 7, begin, set 9: undoing the inner
// gives 7, then undoing the outer gives 5.
void MemoryStore::endTransaction(bool commit) {
    if (!commit) entries_ = std::move(before_.back());
    before_.pop_back();
    mutex_.unlock();
}

std::optional<StoredValue> MemoryStore::find(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    // A copy, so it outlives the lock.
    return it->second;
}

void MemoryStore::put(const std::string& key, StoredValue value) {
    std::lock_guard lock(mutex_);
    // Replaces the old entry's type along with its value.
    entries_.insert_or_assign(key, std::move(value));
}

}  // namespace engine
