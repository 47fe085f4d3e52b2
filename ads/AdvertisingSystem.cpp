/*
 * Passes every operation on to the installed host, naming the host method as text. All but the
 * reward request go through one helper, which logs first and calls second; the reward request
 * keeps that order by itself because it carries an argument. Nothing is remembered between calls.
 */
#include "ads/AdvertisingSystem.h"

#include "engine/core/Log.h"
#include "engine/platform/Host.h"

namespace {

// The one call frame of every operation: the debug message, then the host method.
void send(const char* log, const char* method) {
    // A null log skips the message but not the host call; ADShowQuit, CloseAD and OpenAD use this.
    if (log) engine::log::debug(log);
    engine::Host::call(method);
}

}  // namespace

void AdvertisingSystem::ADShowKaiPing() { send("ADShowKaiPing", "ADShowKaiPing"); }
void AdvertisingSystem::ADShowBanner() { send("ADShowBanner", "ADShowBanner"); }

// The award text reaches the host unchanged, while the log gets it behind a prefix: "x" is logged
// as "ADShowReward:x".
void AdvertisingSystem::ADShowReward(const std::string& award) {
    engine::log::debug("ADShowReward:" + award);
    engine::Host::call("ADShowReward", award);
}

void AdvertisingSystem::ADShowNative() { send("ADShowNative", "ADShowNative"); }
void AdvertisingSystem::ADShowNative_IntervalTime() { send("ADShowNative_IntervalTime", "ADShowNative_IntervalTime"); }
void AdvertisingSystem::ADShowNative_IntervalNumber() {
    send("ADShowNative_IntervalNumber", "ADShowNative_IntervalNumber");
}
void AdvertisingSystem::ADShowChaPing() { send("ADShowChaPing", "ADShowChaPing"); }
void AdvertisingSystem::ADShowQuit() { send(nullptr, "ADShowQuit"); }
// The host's "more" page is named without the prefix.
void AdvertisingSystem::ADShowMoreExciting() { send("ADShowMoreExciting", "MoreExciting"); }
void AdvertisingSystem::ADShowMobileType() { send("ADShowMobileType", "ADShowMobileType"); }
void AdvertisingSystem::YinSiZhengCe() { send("YinSiZhengCe", "YinSiZhengCe"); }
void AdvertisingSystem::CloseAD() { send(nullptr, "CloseAD"); }
void AdvertisingSystem::OpenAD() { send(nullptr, "OpenAD"); }
