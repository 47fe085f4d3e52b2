#pragma once
// An advert network adapter as the registry sees it, with its configuration record. The
// base does nothing; each network's adapter would call its own SDK.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/GameStates.h"

enum class eAdsNetwork : std::int32_t { NONE = 0, ADMOB = 1, CHARTBOOST = 2, HEYZAP = 3, APPLOVIN = 4, REVMOB = 5, TELUVADS = 6 };
enum class eAdsNetworkType : std::int32_t { MONETIZATION = 0, CROSSPROMO = 1 };
enum class eAdsType : std::int32_t { BANNER = 0, INTERSTITIAL = 1, VIDEO = 2 };
enum class eBannerAdPosition : std::int32_t { TOP = 0, BOTTOM = 1 };

struct AdNetworkInfo {
    eGameStates showThisAdAt = eGameStates::NONE;
    eAdsNetworkType adNetworkType = eAdsNetworkType::MONETIZATION;
    eAdsType adType = eAdsType::BANNER;
    std::int32_t adPriority = 0;
    bool adReady = false;
    bool adFailedToLoad = false;

    bool AdReady() const { return adReady; }
    void AdReady(bool value) { adReady = value; }
    bool AdFailedToLoad() const { return adFailedToLoad; }
    void AdFailedToLoad(bool value) { adFailedToLoad = value; }
};

class BaseAdNetwork : public engine::Component {
public:
    AdNetworkInfo configuration;

    virtual void InitNetwork() {}
    virtual void ShowAd() {}
    virtual void HideAd() {}
    virtual eAdsNetwork GetAdNetworkInfo() { return eAdsNetwork::NONE; }
};
