#pragma once
// The registry of advert network adapters kept beside the host bridge: banner and
// interstitial adapters sorted by priority, the advert trigger state the game reports,
// the first ready interstitial for that state, and one active banner network that fails
// over to the next one. The game itself only reports trigger states; the rest serves
// adapters and controls a scene may add. Its object may start inactive (the consent
// popup's accept activates it); its set-up runs then.
#include <string>
#include <vector>

#include "ads/BaseAdNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

class AdsManager : public engine::Component, public engine::Singleton<AdsManager> {
public:
    eBannerAdPosition bannerAdPosition = eBannerAdPosition::BOTTOM;
    std::vector<BaseAdNetwork*> androidBannerAds;
    std::vector<BaseAdNetwork*> androidInterstitialAds;
    std::vector<BaseAdNetwork*> iOSBannerAds;
    std::vector<BaseAdNetwork*> iOSInterstitialAds;
    std::vector<BaseAdNetwork*> WP8BannerAds;
    std::vector<BaseAdNetwork*> WP8InterstitialAds;

    static std::vector<BaseAdNetwork*> bannerAds;
    static std::vector<BaseAdNetwork*> interstitialAds;
    static eBannerAdPosition bannerAdGravity;
    static bool isdebugEnabled;

    static eGameStates gameState() { return gameState_; }
    static eGameStates lastGameState() { return lastGameState_; }
    static eAdsNetwork activeBannerAd() { return activeBannerAd_; }
    static AdsManager* instance();

    void awake() override;
    void start() override;

    static void ShowGameStateAd(eGameStates gameState);
    static void ShowInterstitialAd();
    static void ShowBannerAd();
    static void HideBannerAd();
    static void SetInterstitialAdReady(eGameStates gameState, eAdsNetwork adNetwork);
    static void SetBannerAdFailed(eGameStates gameState, eAdsNetwork adNetwork);

    static void LogDebug(const std::string& message);
    static void LogErrorDebug(const std::string& message);

    static std::string GetAdNetworkName(eAdsNetwork network);
    static std::string GetAdTypeName(eAdsType type);
    static std::string GetGameStateName(eGameStates state);

    static void resetStatics();

private:
    static void sortByPriority(std::vector<BaseAdNetwork*>& list);
    static void initialise();

    static eGameStates gameState_;
    static eGameStates lastGameState_;
    static eAdsNetwork activeBannerAd_;
};
