#pragma once

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoredValue.h"

#include <map>
#include <mutex>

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

private:
    std::optional<StoredValue> find(const std::string& key) const;
    void put(const std::string& key, StoredValue value);

    mutable std::mutex mutex_;
    std::map<std::string, StoredValue> entries_;
};

}  // namespace engine
