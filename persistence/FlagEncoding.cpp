#include "persistence/FlagEncoding.h"

#include <cstddef>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace FlagEncoding {
namespace {

constexpr int kTrue = 1;
constexpr int kFalse = 0;
constexpr int kMissing = 2;  // the read fallback that tells a missing entry apart

std::string flagKey(const std::string& name) { return "StowboxPlus:bool:" + name; }
std::string lengthKey(const std::string& name) { return "StowboxArray:Bool:L:" + name; }
// Item 3 of "Owned" becomes "StowboxArray:Bool:Owned3", which flagKey() then prefixes again.
std::string itemName(const std::string& name, std::size_t index) {
    return "StowboxArray:Bool:" + name + std::to_string(index);
}

// A damaged length, said once per array name in the process's life.
void reportBadLength(const std::string& name, int length) {
    static std::mutex lock;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> hold(lock);
    if (!reported.insert(name).second) return;
    engine::log::error("save: the flag array \"" + name + "\" claims " + std::to_string(length) + " items (at most " +
                       std::to_string(kLongestFlagArray) + "); it is read as none");
}

}  // namespace

void writeFlag(const std::string& name, bool value) {
    engine::prefs().setInt(flagKey(name), value ? kTrue : kFalse);
}

bool readFlag(const std::string& name, bool defaultValue) {
    const int stored = engine::prefs().getInt(flagKey(name), kMissing);
    // writeFlag() stores only 0 or 1, so the fallback 2 can't be confused with a flag written
    // here.
    if (stored == kMissing) return defaultValue;
    return stored == kTrue;
}

void writeFlagArray(const std::string& name, const std::vector<bool>& values) {
    // Writing a shorter array lowers the length only: going from 5 items to 3 leaves items 3 and 4
    // stored but unread.
    engine::prefs().setInt(lengthKey(name), static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) writeFlag(itemName(name, i), values[i]);
}

int readFlagArrayLength(const std::string& name) { return engine::prefs().getInt(lengthKey(name), 0); }

std::vector<bool> readFlagArray(const std::string& name) {
    const int length = readFlagArrayLength(name);
    // Only a damaged or hand-edited file holds such a length; reading it item by item
    // would spin for minutes before the first frame.
    if (length < 0 || length > kLongestFlagArray) {
        reportBadLength(name, length);
        return {};
    }
    std::vector<bool> values(static_cast<std::size_t>(length), false);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = readFlag(itemName(name, i), false);
    return values;
}

}  // namespace FlagEncoding
