#pragma once

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoredValue.h"

#include <map>
#include <mutex>
#include <vector>

namespace engine {

// A store that lives only as long as the process: the default before a save file is
// opened, and the stand-in when none can be. Safe to use from several threads.
class MemoryStore final : public KeyValueStore {
public:
    bool hasKey(const std::string& key) const override;
    int getInt(const std::string& key, int fallback = 0) const override;
    float getFloat(const std::string& key, float fallback = 0.0f) const override;
    std::string getString(const std::string& key, const std::string& fallback = "") const override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    std::vector<std::string> keys() const override;
    void beginTransaction() override;
    void endTransaction(bool commit) override;

private:
    std::optional<StoredValue> find(const std::string& key) const;
    void put(const std::string& key, StoredValue value);

    mutable std::recursive_mutex mutex_;  // held from a transaction's begin to its end
    std::map<std::string, StoredValue> entries_;
    std::vector<std::map<std::string, StoredValue>> before_;  // at each open transaction's begin
};

}  // namespace engine
