/*
 * Checks when the ads hub shows an interstitial, app-open or banner ad and when it holds back, by
 * stepping the clock against a fake ad network that counts loads and shows. A table drives the
 * interstitial placements: each row sets the maximum, the counter, the time since the last ad and
 * the player's level, then asks for one ad. The other tests follow longer sequences in which one
 * ad affects the next, or a load ends after the request. The order of set-up matters, because the
 * hub begins loading when it starts, so fill and settings must be in place before then.
 */
#include <gtest/gtest.h>

#include "services/AdmobManager.h"
#include "services/AdsHubFixture.h"

namespace {

// One request for an ad and its expected outcome. There are three outcomes: the ad shows and the
// counter returns to 1, the request is counted and the counter rises by one, or it stays silent
// and the counter doesn't move.
struct PlacementCase {
    const char* name;
    ShowAdsMenu menu;
    int max, count;
    float secondsSinceLastAd;
    int levelActive;
    bool firstInSession;
    bool shows;
    int countAfter;
};

// The maximum and counter fields of each placement that has them.
std::pair<int*, int*> Fields(AdmobManager& a, ShowAdsMenu menu) {
    // Null pointers mark the placements without counters, and the caller must test for them before
    // writing.
    switch (menu) {
        case ShowAdsMenu::MainMenu: return {&a.m_nMaxCountMenuHome, &a.m_nCountMenuHome};
        case ShowAdsMenu::Map: return {&a.m_nMaxCountMenuMap, &a.m_nCountMenuMap};
        case ShowAdsMenu::Gameplay: return {&a.m_nMaxCountMenuGameplay, &a.m_nCountMenuGameplay};
        case ShowAdsMenu::Win: return {&a.m_nMaxCountMenuWin, &a.m_nCountMenuWin};
        case ShowAdsMenu::Lose: return {&a.m_nMaxCountMenuLose, &a.m_nCountMenuLose};
        case ShowAdsMenu::UpLevel: return {&a.m_nMaxCountMenuUpLevel, &a.m_nCountMenuUpLevel};
        case ShowAdsMenu::Pause: return {&a.m_nMaxCountPause, &a.m_nCountMenuPause};
        default: return {nullptr, nullptr};
    }
}

// The rows come in near pairs that differ in one condition. A win at 30 s is inside the gap and
// moves its counter from 1 to 2, even past the maximum of 1; at 60 s it shows. Pause at 998 of 999
// counts, at 999 it shows. A maximum of 0 switches a placement off, and Map ignores both the gap
// and the level gate.
const PlacementCase kPlacements[] = {
    {"WinInsideGapCountsUp", ShowAdsMenu::Win, 1, 1, 30, 10, true, false, 2},
    {"WinPastGapShows", ShowAdsMenu::Win, 1, 2, 60, 10, true, true, 1},
    {"WinBelowLevelGateStaysSilent", ShowAdsMenu::Win, 1, 1, 60, 4, true, false, 1},
    {"LoseMaxZeroStaysSilent", ShowAdsMenu::Lose, 0, 1, 60, 10, true, false, 1},
    {"LosePastGapShows", ShowAdsMenu::Lose, 1, 1, 60, 10, true, true, 1},
    {"PauseBelowMaxCountsUp", ShowAdsMenu::Pause, 999, 998, 60, 10, true, false, 999},
    {"PauseAtMaxShows", ShowAdsMenu::Pause, 999, 999, 60, 10, true, true, 1},
    {"MapIgnoresGapAndGate", ShowAdsMenu::Map, 1, 1, 0, 0, true, true, 1},
    {"MapBelowMaxCountsUp", ShowAdsMenu::Map, 2, 1, 0, 10, true, false, 2},
    {"GameplayMaxZeroStaysSilent", ShowAdsMenu::Gameplay, 0, 1, 60, 10, true, false, 1},
    {"UpLevelAtMaxShows", ShowAdsMenu::UpLevel, 1, 1, 0, 10, true, true, 1},
    {"MainMenuFirstOfRunShows", ShowAdsMenu::MainMenu, 999, 999, 0, 10, true, true, 1},
    {"MainMenuOnlyOncePerRun", ShowAdsMenu::MainMenu, 1, 1, 60, 10, false, false, 2},
    {"WorldSelectNever", ShowAdsMenu::WorldSelect, 0, 0, 60, 10, true, false, 0},
    {"FreeCoinAlways", ShowAdsMenu::FreeCoin, 0, 0, 0, 0, true, true, 0},
};

class PlacementTest : public AdsHubFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, ShowsOrCountsAsItsRuleSays) {
    const PlacementCase& c = GetParam();
    MakeHubWithAds();
    ASSERT_TRUE(ads->CheckAdmobFull_Available());
    // Stamps an ad as shown now, so the seconds stepped next are exactly the time since the last
    // ad.
    ads->SetUpdateTimeShowedAds();
    Engine::StepSeconds(c.secondsSinceLastAd);
    me->iLevelActive = c.levelActive;
    ads->bIsOpenFirstInThisSession = c.firstInSession;
    // Both pointers are null together, and the row's max and count are then unused.
    auto [max, count] = Fields(*ads, c.menu);
    if (max) {
        *max = c.max;
        *count = c.count;
    }

    ads->ShowInterstitialAds(c.menu);
    Engine::StepFrames(2);

    EXPECT_EQ(IsOnScreen(AdFormat::Interstitial), c.shows);
    if (count) {
        EXPECT_EQ(*count, c.countAfter);
    }
    // Showing the main menu ad uses up the flag, which is what limits it to once per run.
    if (c.menu == ShowAdsMenu::MainMenu && c.shows) {
        EXPECT_FALSE(ads->bIsOpenFirstInThisSession);
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, PlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

class InterstitialTest : public AdsHubFixture {};

// The example of the pacing rule: a win 30 s after a rewarded video counts, the next at 60 s shows.
TEST_F(InterstitialTest, RewardedVideoStampDelaysTheNextWinInterstitial) {
    MakeHubWithAds();
    // Outlasts the gap that runs from the start, so only the video's stamp can hold back the first
    // win.
    Engine::StepSeconds(60);
    ads->ShowRewardVideoAds([] {}, [] {});
    Engine::StepSeconds(6);  // watched to the end
    ASSERT_FALSE(AdsNetwork::Showing());
    // Together with the 6 s above this makes 30 s since the video began, and the later 30 s make
    // 60.
    Engine::StepSeconds(24);
    ads->ShowInterstitialAds(ShowAdsMenu::Win);
    Engine::StepFrames(2);
    EXPECT_FALSE(IsOnScreen(AdFormat::Interstitial));
    EXPECT_EQ(ads->m_nCountMenuWin, 2);
    Engine::StepSeconds(30);
    ads->ShowInterstitialAds(ShowAdsMenu::Win);
    Engine::StepFrames(2);
    EXPECT_TRUE(IsOnScreen(AdFormat::Interstitial));
    EXPECT_EQ(ads->m_nCountMenuWin, 1);
}

TEST_F(InterstitialTest, ShownOneIsReplacedAndANotLoadedOneIsRequestedAgain) {
    MakeHubWithAds();
    int loads = AdsNetwork::LoadRequests(AdFormat::Interstitial);
    // The ad loaded by the set-up is still there to show. Only its replacement meets the missing
    // fill, so the second request finds nothing ready.
    AdsNetwork::Options().fill[static_cast<int>(AdFormat::Interstitial)] = false;
    ads->ShowInterstitialAds(ShowAdsMenu::FreeCoin);
    EXPECT_EQ(AdsNetwork::LoadRequests(AdFormat::Interstitial), loads + 1);
    // The next one found no fill: nothing shows, another is requested.
    Engine::StepSeconds(6);
    ads->ShowInterstitialAds(ShowAdsMenu::FreeCoin);
    Engine::StepFrames(1);
    EXPECT_EQ(AdsNetwork::Shows(AdFormat::Interstitial), 1);
    EXPECT_EQ(AdsNetwork::LoadRequests(AdFormat::Interstitial), loads + 2);
}

// Each refusal is arranged so that one condition fails: little time has passed at the first
// resume, and the level is too low at the second.
TEST_F(InterstitialTest, AppOpenShowsOnResumeOnlyPastTheGapAndTheLevelGate) {
    auto pauseAndResume = [] {
        Engine::SetApplicationPaused(true);
        Engine::SetApplicationPaused(false);
        Engine::StepFrames(2);
    };
    MakeHubWithAds();
    pauseAndResume();
    EXPECT_EQ(AdsNetwork::Shows(AdFormat::AppOpen), 0) << "no app-open ad at a cold start";

    me->iLevelActive = 1;
    Engine::StepSeconds(60);
    pauseAndResume();
    EXPECT_EQ(AdsNetwork::Shows(AdFormat::AppOpen), 0) << "below the level gate";

    me->iLevelActive = 10;
    Engine::StepSeconds(60);
    pauseAndResume();
    EXPECT_TRUE(IsOnScreen(AdFormat::AppOpen));
    EXPECT_TRUE(ads->isShowingAdAppOpen);
    Engine::StepSeconds(6);
    EXPECT_FALSE(ads->isShowingAdAppOpen);
    // One load at the start and one after the dismissal. The two refused resumes must not have
    // asked for more.
    EXPECT_EQ(AdsNetwork::LoadRequests(AdFormat::AppOpen), 2) << "a dismissed app-open ad is replaced";
}

class BannerTest : public AdsHubFixture {};

TEST_F(BannerTest, ShownOnlyPastTheLevelGateAndHiddenOnRequest) {
    MakeHubWithAds();
    ads->ShowBanner(true);
    EXPECT_TRUE(AdsNetwork::BannerVisible());
    ads->ShowBanner(false);
    EXPECT_FALSE(AdsNetwork::BannerVisible());
    me->iLevelActive = 4;
    ads->ShowBanner(true);
    EXPECT_FALSE(AdsNetwork::BannerVisible());
    // The gate stops the display but not the wish, which is remembered for a later load. The
    // refused request is counted in bannerShows as well.
    EXPECT_TRUE(ads->m_bIsShowBannerOnLoad);
    EXPECT_EQ(ads->bannerShows, 2);
    EXPECT_EQ(ads->bannerHides, 1);
}

// MakeHub runs a single frame while a load takes 0.5 s, so the request arrives before the banner
// does.
TEST_F(BannerTest, ALateLoadFollowsTheLastWish) {
    MakeHub();
    ads->ShowBanner(true);
    EXPECT_FALSE(AdsNetwork::BannerVisible()) << "still loading";
    Engine::StepSeconds(1);
    EXPECT_TRUE(AdsNetwork::BannerVisible());

    ads->ShowBanner(false);
    ads->HideBanner();
    EXPECT_FALSE(AdsNetwork::BannerVisible());
}

TEST_F(BannerTest, TenFailedLoadsAreRetriedThenTheEleventhStays) {
    // Set before the hub exists, because its first banner load starts with it.
    AdsNetwork::Options().fill[static_cast<int>(AdFormat::Banner)] = false;
    MakeHub();
    // Each round outlasts one load. Fifteen rounds go beyond the first load and its ten retries,
    // so the limit of 11 is really reached and later requests are seen to add nothing.
    for (int i = 0; i < 15; ++i) {
        Engine::StepSeconds(1);
        ads->ShowBanner(true);
    }
    EXPECT_EQ(AdsNetwork::LoadRequests(AdFormat::Banner), 11);
    EXPECT_EQ(ads->iCountBannerLoad, 0);
    EXPECT_FALSE(AdsNetwork::BannerVisible());
}

TEST_F(BannerTest, UnusedBannersAreNeverRequested) {
    // MakeHub isn't used here because it runs a frame, and the switch must be off before the hub
    // starts.
    ads = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
    ads->m_bIsUseBannerAds = false;
    Engine::StepSeconds(1);
    ads->ShowBanner(true);
    EXPECT_EQ(AdsNetwork::LoadRequests(AdFormat::Banner), 0);
}

TEST_F(BannerTest, AdsSwitchedOffByTheSettingNeverShow) {
    // The fixture clears the override in TearDown. FreeCoin has no gap or gate, so only the
    // setting can keep this ad away.
    Settings::Override("ads_off", "true");
    MakeHubWithAds();
    ads->ShowBanner(true);
    ads->ShowInterstitialAds(ShowAdsMenu::FreeCoin);
    Engine::StepSeconds(1);
    EXPECT_FALSE(AdsNetwork::BannerVisible());
    EXPECT_FALSE(AdsNetwork::Showing());
    EXPECT_FALSE(ads->CheckAdmob_RewardAvailable());
    EXPECT_FALSE(ads->CheckAdmob_RewardInterstitalAvailable());
}

}  // namespace
