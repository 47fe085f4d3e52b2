/*
 * Chooses which advert network serves a banner or an interstitial. start() copies the scene's
 * lists into the static ones, sorts them by adPriority and initialises networks, so before it runs
 * the lists are empty and requests find nothing. After that the list order is the order of
 * preference, and the first matching entry wins. An interstitial needs two things to agree: the
 * state recorded by ShowGameStateAd() and a ready flag set through SetInterstitialAdReady().
 * Banners go by activeBannerAd_ instead, which moves down the list when a load fails.
 */
#include "ads/AdsManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

std::vector<BaseAdNetwork*> AdsManager::bannerAds;
std::vector<BaseAdNetwork*> AdsManager::interstitialAds;
eBannerAdPosition AdsManager::bannerAdGravity = eBannerAdPosition::BOTTOM;
bool AdsManager::isdebugEnabled = false;
eGameStates AdsManager::gameState_ = eGameStates::NONE;
eGameStates AdsManager::lastGameState_ = eGameStates::NONE;
eAdsNetwork AdsManager::activeBannerAd_ = eAdsNetwork::NONE;

namespace {

// Gives the enumerator's own spelling for the log, "GAMEPLAY" where GetGameStateName() gives "Game
// Play", and "NONE" where that one gives "Dummy".
const char* enumeratorName(eGameStates state) {
    switch (state) {
        case eGameStates::NONE: return "NONE";
        case eGameStates::MAINMENU: return "MAINMENU";
        case eGameStates::GAMEPLAY: return "GAMEPLAY";
        case eGameStates::GAMEOVER: return "GAMEOVER";
        case eGameStates::INCENTIVE: return "INCENTIVE";
    }
    return "NONE";
}

std::string describe(BaseAdNetwork& ad) {
    return AdsManager::GetAdNetworkName(ad.GetAdNetworkInfo()) + " " + AdsManager::GetAdTypeName(ad.configuration.adType);
}

}  // namespace

AdsManager* AdsManager::instance() { return found(engine::Lifetime::Session); }

void AdsManager::resetStatics() {
    // The lists hold plain pointers, so clearing them destroys no network object.
    bannerAds.clear();
    interstitialAds.clear();
    bannerAdGravity = eBannerAdPosition::BOTTOM;
    isdebugEnabled = false;
    gameState_ = lastGameState_ = eGameStates::NONE;
    activeBannerAd_ = eAdsNetwork::NONE;
    Singleton::resetStatics();
}

void AdsManager::awake() { claim(engine::Duplicate::DestroysItself, engine::Lifetime::Session); }

void AdsManager::start() {
    // A duplicate that still gets its start() must not replace the registered manager's lists.
    if (Singleton::instance != this) return;
    // Copies, so that sorting leaves the lists set in the scene in their own order.
    bannerAds = androidBannerAds;
    interstitialAds = androidInterstitialAds;
    bannerAdGravity = bannerAdPosition;
    sortByPriority(bannerAds);
    sortByPriority(interstitialAds);
    initialise();
}

// A bubble sort with one pass per entry: equal priorities keep their scene order.
void AdsManager::sortByPriority(std::vector<BaseAdNetwork*>& list) {
    if (list.size() < 2) return;
    // The lowest number comes first: 3, 1, 2 turns into 1, 3, 2 and then 1, 2, 3 within the first
    // pass. Each pass carries the largest remaining value to the end, so as many passes as entries
    // are enough.
    for (size_t pass = 0; pass < list.size(); ++pass)
        for (size_t i = 0; i + 1 < list.size(); ++i)
            if (list[i + 1]->configuration.adPriority < list[i]->configuration.adPriority)
                std::swap(list[i], list[i + 1]);
}

void AdsManager::initialise() {
    LogDebug("Initializing Ads!");
    // Only the preferred banner is initialised; a later one gets its turn in SetBannerAdFailed().
    // The interstitials below are all initialised, since each game state may need a different one.
    if (!bannerAds.empty()) {
        bannerAds.front()->InitNetwork();
        activeBannerAd_ = bannerAds.front()->GetAdNetworkInfo();
    }
    for (BaseAdNetwork* ad : interstitialAds) {
        LogDebug("Initializing Interstitial Ads of " + GetAdNetworkName(ad->GetAdNetworkInfo()));
        ad->InitNetwork();
    }
}

void AdsManager::ShowGameStateAd(eGameStates state) {
    LogDebug(std::string("ShowGameStateAd called for State = ") + enumeratorName(state));
    // Saved before gameState_ is overwritten. The method only records the state;
    // ShowInterstitialAd() reads it when an advert is asked for.
    lastGameState_ = gameState_;
    gameState_ = state;
}

void AdsManager::ShowInterstitialAd() {
    LogDebug(std::string("ShowInterstitialAd called for State = ") + enumeratorName(gameState_));
    for (BaseAdNetwork* ad : interstitialAds) {
        // Both must hold. If the first entry for this state is not ready, a ready one further down
        // with the same state is shown in its place.
        if (ad->configuration.showThisAdAt != gameState_ || !ad->configuration.adReady) continue;
        ad->ShowAd();
        LogDebug("ShowInterstitialAd " + describe(*ad) + " showing for State = " + GetGameStateName(gameState_));
        // One ready flag pays for one showing; the entry is passed over until
        // SetInterstitialAdReady() sets it again.
        ad->configuration.adReady = false;
        return;
    }
    LogDebug(std::string("ShowInterstitialAd Ad not ready for State = ") + enumeratorName(gameState_));
}

void AdsManager::ShowBannerAd() {
    LogDebug("ShowBannerAd called for Ad Network = " + GetAdNetworkName(activeBannerAd_));
    // Hiding first takes down a banner of the active network before it is shown anew. Both methods
    // look for the same activeBannerAd_, so they act on the same entry.
    HideBannerAd();
    for (BaseAdNetwork* ad : bannerAds) {
        if (ad->GetAdNetworkInfo() != activeBannerAd_) continue;
        ad->ShowAd();
        LogDebug("ShowBannerAd Showing" + describe(*ad));
        return;
    }
}

void AdsManager::HideBannerAd() {
    LogDebug("HideBannerAd called for Ad Network = " + GetAdNetworkName(activeBannerAd_));
    for (BaseAdNetwork* ad : bannerAds) {
        if (ad->GetAdNetworkInfo() != activeBannerAd_) continue;
        ad->HideAd();
        LogDebug("HideBannerAd hidding" + describe(*ad));
        return;
    }
}

void AdsManager::SetInterstitialAdReady(eGameStates state, eAdsNetwork network) {
    for (BaseAdNetwork* ad : interstitialAds) {
        // State and network together identify an entry, as one network may serve several states.
        // Only the first match is marked.
        if (ad->configuration.showThisAdAt != state || ad->GetAdNetworkInfo() != network) continue;
        LogDebug("InterstitialAdReady of " + describe(*ad) + " for State = " + GetGameStateName(state));
        ad->configuration.adReady = true;
        return;
    }
}

void AdsManager::SetBannerAdFailed(eGameStates state, eAdsNetwork network) {
    for (size_t k = 0; k < bannerAds.size(); ++k) {
        BaseAdNetwork* ad = bannerAds[k];
        if (ad->configuration.showThisAdAt != state || ad->GetAdNetworkInfo() != network) continue;
        LogDebug("BannerAdFailed of " + describe(*ad) + " for State = " + GetGameStateName(state));
        ad->configuration.adFailedToLoad = true;
        // Fail over to the next priority; the failed one is not hidden.
        if (k + 1 < bannerAds.size()) {
            // The next entry is initialised and made active, but no show is requested here; that
            // takes a call to ShowBannerAd(). With banners A, B and C, a failure of A makes B
            // active, while a failure of C, the last, leaves activeBannerAd_ unchanged.
            bannerAds[k + 1]->InitNetwork();
            activeBannerAd_ = bannerAds[k + 1]->GetAdNetworkInfo();
        }
        return;
    }
}

void AdsManager::LogDebug(const std::string& message) {
    // The flag silences the output only; callers have already built the message text by then.
    if (isdebugEnabled) engine::log::debug("AdsManagerX >> " + message);
}

void AdsManager::LogErrorDebug(const std::string& message) {
    if (isdebugEnabled) engine::log::debug("AdsManagerX >> " + message);
}

std::string AdsManager::GetAdNetworkName(eAdsNetwork network) {
    switch (network) {
        case eAdsNetwork::ADMOB: return "AdMob";
        case eAdsNetwork::CHARTBOOST: return "Chartboost";
        case eAdsNetwork::HEYZAP: return "HeyZap";
        case eAdsNetwork::APPLOVIN: return "Applovin";
        case eAdsNetwork::REVMOB: return "Revmob";
        case eAdsNetwork::TELUVADS: return "TeluvAds";
        // NONE ends here too, so the log says "Dummy" while no banner is active.
        default: return "Dummy";
    }
}

std::string AdsManager::GetAdTypeName(eAdsType type) {
    switch (type) {
        case eAdsType::BANNER: return "Banner Ad";
        case eAdsType::INTERSTITIAL: return "Interstitial Ad";
        case eAdsType::VIDEO: return "Video Ad";
    }
    // Reached only by a value outside the three enumerators above.
    return "Dummy";
}

std::string AdsManager::GetGameStateName(eGameStates state) {
    switch (state) {
        case eGameStates::MAINMENU: return "Main Menu";
        case eGameStates::GAMEPLAY: return "Game Play";
        case eGameStates::GAMEOVER: return "Game Over";
        case eGameStates::INCENTIVE: return "Incentive";
        default: return "Dummy";
    }
}
