/*
 * Checks how the advert registry sorts, initialises, shows and replaces network adapters, using
 * fakes that append each call to one shared log. A test puts adapters into the registry's lists,
 * calls accept() to wake it, and then compares the log and the registry's static state with what
 * it expects. The lists have to be filled before accept(), because that is when they are sorted
 * and taken over. Tests interested only in later calls clear the log after accept(), which drops
 * the init entries.
 */
#include "tests/ads/AdsFixture.h"

#include "ads/AdsManager.h"
#include "game/GameManager.h"

namespace ads_test {
namespace {

// An adapter that says what was done to it.
class FakeNetwork : public BaseAdNetwork {
public:
    FakeNetwork(eAdsNetwork network, int priority, eGameStates at, std::vector<std::string>* log)
        : network_(network), log_(log) {
        // A lower number comes earlier in the sorted list. The state has to match the one in a
        // readiness or failure report for the report to reach this adapter.
        configuration.adPriority = priority;
        configuration.showThisAdAt = at;
    }
    void InitNetwork() override { log_->push_back("init " + AdsManager::GetAdNetworkName(network_)); }
    void ShowAd() override { log_->push_back("show " + AdsManager::GetAdNetworkName(network_)); }
    void HideAd() override { log_->push_back("hide " + AdsManager::GetAdNetworkName(network_)); }
    eAdsNetwork GetAdNetworkInfo() override { return network_; }

private:
    eAdsNetwork network_;
    // Borrowed from the test fixture. The world belongs to the base fixture and is destroyed after
    // the log, so an adapter must not write here from its destructor.
    std::vector<std::string>* log_;
};

class AdsManagerTest : public AdsFixture {
protected:
    // The menu has to be loaded before registry() is called, since the lookup goes through the
    // game manager built with the scene.
    AdsManagerTest() { launch(); }
    AdsManager& registry() { return *GameManager::instance()->adsManager->getComponent<AdsManager>(); }
    BaseAdNetwork* adapter(eAdsNetwork network, int priority, eGameStates at = eGameStates::GAMEOVER) {
        engine::GameObject& o = world.activeScene().createObject("Adapter");
        return &o.addComponent<FakeNetwork>(network, priority, at, &log);
    }
    // The consent popup's accept wakes the registry with the adapters listed.
    void accept() {
        GameManager::instance()->OnGDRPActivateAdsMangerClicked();
        frames(1);
    }
    std::vector<std::string> log;
};

TEST_F(AdsManagerTest, AsleepUntilConsentThenSortedByPriorityKeepingTies) {
    registry().androidBannerAds = {adapter(eAdsNetwork::HEYZAP, 3), adapter(eAdsNetwork::ADMOB, 1),
                                   adapter(eAdsNetwork::REVMOB, 2)};
    // Applovin and Chartboost share priority 1 and are listed in that order, so a stable sort
    // gives TeluvAds (0), Applovin, Chartboost.
    registry().androidInterstitialAds = {adapter(eAdsNetwork::APPLOVIN, 1), adapter(eAdsNetwork::CHARTBOOST, 1),
                                         adapter(eAdsNetwork::TELUVADS, 0)};
    EXPECT_EQ(AdsManager::bannerAds.size(), 0u);
    accept();
    ASSERT_EQ(AdsManager::bannerAds.size(), 3u);
    EXPECT_EQ(AdsManager::bannerAds[0]->GetAdNetworkInfo(), eAdsNetwork::ADMOB);
    EXPECT_EQ(AdsManager::bannerAds[1]->GetAdNetworkInfo(), eAdsNetwork::REVMOB);
    EXPECT_EQ(AdsManager::bannerAds[2]->GetAdNetworkInfo(), eAdsNetwork::HEYZAP);
    EXPECT_EQ(AdsManager::activeBannerAd(), eAdsNetwork::ADMOB);
    // Of the three banners just the first in sorted order is initialised, while all three
    // interstitials are.
    EXPECT_EQ(log, (std::vector<std::string>{"init AdMob", "init TeluvAds", "init Applovin", "init Chartboost"}));
}

TEST_F(AdsManagerTest, RecordsTheTriggerStateAndShowsNothing) {
    // No accept() here: the state is recorded even while the registry sleeps. The second call
    // moves MAINMENU to the last state and makes INCENTIVE the current one.
    AdsManager::ShowGameStateAd(eGameStates::MAINMENU);
    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
    EXPECT_EQ(AdsManager::lastGameState(), eGameStates::MAINMENU);
    EXPECT_EQ(AdsManager::gameState(), eGameStates::INCENTIVE);
    EXPECT_TRUE(calls().empty());
}

TEST_F(AdsManagerTest, AnInterstitialShowsOncePerReadinessReport) {
    registry().androidInterstitialAds = {adapter(eAdsNetwork::ADMOB, 1, eGameStates::MAINMENU),
                                         adapter(eAdsNetwork::APPLOVIN, 2, eGameStates::GAMEOVER)};
    accept();
    log.clear();
    AdsManager::ShowGameStateAd(eGameStates::GAMEOVER);
    AdsManager::ShowInterstitialAd();
    EXPECT_TRUE(log.empty());  // nothing reported ready yet
    AdsManager::SetInterstitialAdReady(eGameStates::GAMEOVER, eAdsNetwork::ADMOB);  // serves no such state
    AdsManager::SetInterstitialAdReady(eGameStates::GAMEOVER, eAdsNetwork::APPLOVIN);
    // The first call uses up the readiness reported for Applovin, so the second finds nothing to
    // show and the log holds one entry.
    AdsManager::ShowInterstitialAd();
    AdsManager::ShowInterstitialAd();
    EXPECT_EQ(log, std::vector<std::string>{"show Applovin"});
}

TEST_F(AdsManagerTest, AFailedBannerHandsOverToTheNextOne) {
    registry().androidBannerAds = {adapter(eAdsNetwork::ADMOB, 1), adapter(eAdsNetwork::HEYZAP, 2),
                                   adapter(eAdsNetwork::REVMOB, 3)};
    accept();
    log.clear();
    // Sorted order is AdMob, HeyZap, RevMob. The failure of index 0 makes index 1 active and
    // initialises it, as accept() had initialised AdMob alone.
    AdsManager::SetBannerAdFailed(eGameStates::GAMEOVER, eAdsNetwork::ADMOB);
    EXPECT_EQ(AdsManager::activeBannerAd(), eAdsNetwork::HEYZAP);
    EXPECT_TRUE(AdsManager::bannerAds[0]->configuration.adFailedToLoad);
    AdsManager::SetBannerAdFailed(eGameStates::MAINMENU, eAdsNetwork::HEYZAP);  // no adapter serves it: ignored
    EXPECT_EQ(AdsManager::activeBannerAd(), eAdsNetwork::HEYZAP);
    AdsManager::SetBannerAdFailed(eGameStates::GAMEOVER, eAdsNetwork::REVMOB);  // the last one: nowhere to go
    EXPECT_EQ(AdsManager::activeBannerAd(), eAdsNetwork::HEYZAP);
    AdsManager::ShowBannerAd();
    // The log is compared once, at the end: one init shows that the two later failure reports did
    // not start HeyZap again.
    EXPECT_EQ(log, (std::vector<std::string>{"init HeyZap", "hide HeyZap", "show HeyZap"}));
}

TEST_F(AdsManagerTest, DisplayNames) {
    // A value with no display name of its own yields Dummy instead of an empty string, and so does
    // NONE.
    EXPECT_EQ(AdsManager::GetAdNetworkName(static_cast<eAdsNetwork>(42)), "Dummy");
    EXPECT_EQ(AdsManager::GetAdTypeName(eAdsType::VIDEO), "Video Ad");
    EXPECT_EQ(AdsManager::GetGameStateName(eGameStates::NONE), "Dummy");
    EXPECT_EQ(AdsManager::GetGameStateName(eGameStates::GAMEOVER), "Game Over");
}

}  // namespace
}  // namespace ads_test
