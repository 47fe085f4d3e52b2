#pragma once

#include <string>
#include <vector>

namespace engine {

// Saved progress: int, float and string entries under string keys. Each key holds one
// entry of one type; reading it as another type gives the caller's fallback.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual int getInt(const std::string& key, int fallback = 0) const = 0;
    virtual float getFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
    virtual std::vector<std::string> keys() const = 0;  // sorted; for tests and debugging

    // The writes between a begin and its end reach the save together or not at all; use
    // Transaction rather than calling these. Until the end, the calling thread holds the
    // store: other threads wait. A begin inside another joins it: its end with commit
    // keeps its writes for the outer one to commit, without undoes only its own.
    virtual void beginTransaction() = 0;
    virtual void endTransaction(bool commit) = 0;
};

}  // namespace engine
