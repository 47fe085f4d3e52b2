#pragma once
// The outgoing half of the host protocol: one static operation per host method. Each
// writes its debug message (a few have none) and calls the host; a missing host or a
// failing call is dropped, so callers never learn whether an advert was shown.
#include <string>

class AdvertisingSystem {
public:
    AdvertisingSystem() = delete;

    static void ADShowKaiPing();
    static void ADShowBanner();
    static void ADShowReward(const std::string& award);
    static void ADShowNative();
    static void ADShowNative_IntervalTime();
    static void ADShowNative_IntervalNumber();
    static void ADShowChaPing();
    static void ADShowQuit();
    static void ADShowMoreExciting();
    static void ADShowMobileType();
    static void YinSiZhengCe();
    static void CloseAD();
    static void OpenAD();
};
