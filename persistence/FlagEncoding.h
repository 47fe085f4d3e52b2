#pragma once
// How single flags and arrays of flags are kept in the save store. This is part of the
// save-file format, so the key prefixes must never change:
//   flag K                -> int "StowboxPlus:bool:K"            (1 true, 0 false)
//   flag array K, length  -> int "StowboxArray:Bool:L:K"
//   flag array K, item i  -> flag "StowboxArray:Bool:K<i>", i in decimal right after K,
//                            so its int key is "StowboxPlus:bool:StowboxArray:Bool:K<i>"
// Items left past the end by an earlier, longer array stay in the store; the length entry
// decides what is read.
#include <string>
#include <vector>

namespace FlagEncoding {

void writeFlag(const std::string& name, bool value);
// A stored 1 is true and a missing entry gives the default; any other value is false.
bool readFlag(const std::string& name, bool defaultValue);
void writeFlagArray(const std::string& name, const std::vector<bool>& values);
// No array in the game comes near this; a longer (or negative) stored length is damage.
inline constexpr int kLongestFlagArray = 1024;

// Empty when no length is stored; a missing item reads false. A stored length below 0 or
// over kLongestFlagArray is read as no state, said once per array on stderr.
std::vector<bool> readFlagArray(const std::string& name);
// The stored length entry alone (0 when missing), so a caller can refuse an absurd one
// before reading item by item.
int readFlagArrayLength(const std::string& name);

}  // namespace FlagEncoding
