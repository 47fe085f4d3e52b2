#pragma once
// The game's side of the host's messages. Only four reach the game, matched exactly by
// object and operation:
//   AdEmpty.ReceiveRewardFromAndroid TEXT    the answer to a rewarded video
//   AdEmpty.SetAdTagToTrue                   adverts are live
//   AdModuleManager.SetEnableAD TEXT         the host allows adverts ("true", any case)
//   AdModuleManager.HideChestPanel SECONDS   hide the chest panel after a delay
// Anything else (another object or operation, an argument over kLongestArgument bytes,
// a control character anywhere) is rejected and changes nothing.
#include <string>

#include "engine/platform/Host.h"

namespace ads {

inline constexpr size_t kLongestArgument = 1024;
inline constexpr const char* kFacadeObject = "AdEmpty";
inline constexpr const char* kChestObject = "AdModuleManager";

// Empty when the message was taken, otherwise why it was not.
std::string receiveHostMessage(const engine::HostMessage& message);
// Hands receiveHostMessage to the installed host.
void listenToHost();

}  // namespace ads
