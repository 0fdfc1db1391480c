// The ads and services hub, one for the whole run: remote values, analytics, the two-second heartbeat
// that tells screens whether the game is online and gives the trusted server time, the coin labels,
// and the five ad formats with their pacing and the rewarded contract (AdmobManager_Ads.cpp).
// Every event of the ads network is carried to the main thread through one queue drained each frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/sdk/AdsNetwork.h"
#include "platform/sdk/MainThreadQueue.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sys/DateTime.h"

class HttpRequest;

// The interstitial placements.
enum class ShowAdsMenu { MainMenu = 0, Map, WorldSelect, Gameplay, Win, Lose, UpLevel, Pause, FreeCoin };

class AdmobManager : public Component {
public:
    static Ref<AdmobManager> instance;
    static constexpr float fTimeCheckServer = 2.0f;
    static Event<> OnAction_EnableWifi;
    static Event<> OnAction_DisableWifi;
    static Event<> OnAction_UpdateCountFreeCoin;

    // Online only while the network was reachable at the last check and a server time is known.
    bool havingWifiStatus = false;
    int screenHits = 0;
    int bannerShows = 0, bannerHides = 0;

    // --- Settings ---------------------------------------------------------------------------
    bool m_bIsUseBannerAds = true;
    bool m_bIsUseInterstitialAds = true;
    bool m_bIsUseAdmobRewardVideoAds = true;
    bool m_bIsUseAdmobAppOpenAds = true;
    // A maximum of 0 switches its placement off.
    int m_nMaxCountMenuHome = 999, m_nMaxCountMenuMap = 1, m_nMaxCountMenuGameplay = 1, m_nMaxCountMenuWin = 1,
        m_nMaxCountMenuLose = 1, m_nMaxCountMenuUpLevel = 1, m_nMaxCountPause = 999;
    int m_iIteration_Time_Ads = 50;  // seconds between full-screen ads
    std::string m_sAndroidBannerID = "sweetgrid-banner-01";
    std::string m_sAndroidInterstitialID = "sweetgrid-interstitial-01";
    std::string m_sAndroidRewardVideoID = "sweetgrid-rewarded-01";
    std::string m_sAndroidAppOpenID = "sweetgrid-appopen-01";
    std::string m_sAndroidRewardedInterstitialID = "sweetgrid-rewarded-interstitial-01";
    bool m_bIsShowBannerOnLoad = false;
    bool bIsOpenFirstInThisSession = true;

    // --- State ------------------------------------------------------------------------------
    int m_nCountMenuHome = 1, m_nCountMenuMap = 1, m_nCountMenuGameplay = 1, m_nCountMenuWin = 1,
        m_nCountMenuLose = 1, m_nCountMenuUpLevel = 1, m_nCountMenuPause = 1;
    int iCountBannerLoad = 10;
    int iCountFreeCoin = 0;
    bool m_bIsInitAds = false;
    bool isShowingAdAppOpen = false;
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    std::optional<ConfigInfo> info;
    float fDeltaTimeFromStart = 0;
    float fCountTime = 0;
    // When the free-coin popup's two offers are ready again (device UTC); they outlive the popup.
    // Ready from the start: the hub's own creation time would lock both offers on a device whose
    // clock is then set back.
    DateTime pTimeReadyForVideoAds = DateTime::MinValue();
    DateTime pTimeReadyForAdsFull = DateTime::MinValue();

    // --- Services ---------------------------------------------------------------------------
    // The server time as obtained; the minimum value while none is known.
    DateTime ServerTime() const { return _pServerTime; }
    // The server time moved on by the time since it arrived; before that, year 1 plus the seconds
    // since start.
    DateTime GetServerDateTimeNow() const;
    bool fetchDone() const { return fetchDone_; }
    // Takes a trusted time (the HTTPS time endpoint's answer; tests hand one in).
    void SetServerTime(DateTime time);

    void AnalyticHitScreen();
    void AnalyticLogEvent_CLICK_RATE(int iLevel);
    void AnalyticLogEvent_WIN(int iLevel);
    void AnalyticLogEvent_LOSE(int iLevel);
    void LogEvent_ERROR_Language(const std::string& strCountry);
    void ShowRateInApp();
    void UpdateCoinMount();
    static float DeviceDiagonalSizeInInches(int width, int height, float dpi);
    static bool IsTablet(int width, int height, float dpi);
    float DeviceDiagonalSizeInInches() const;
    bool IsTablet() const;

    // --- Ads --------------------------------------------------------------------------------
    void InitAds();
    void ShowBanner(bool bShow);
    void HideBanner();
    void ShowInterstitialAds(ShowAdsMenu eAdsMenu);
    bool CheckAdmob_RewardAvailable() const;
    bool CheckAdmob_RewardInterstitalAvailable() const;
    bool CheckAdmobFull_Available() const;
    // Exactly one of ActOK and ActSkip runs, on the main thread, for each call that shows an ad.
    void ShowRewardVideoAds(std::function<void()> ActOK, std::function<void()> ActSkip);
    void ShowRewardedInterstitialAd(std::function<void()> ActOK, std::function<void()> ActSkip);
    // What every feature that pays for watching runs: the rewarded video when one is loaded, else
    // the rewarded interstitial when one is held, else nothing (false, and no callback runs); also
    // nothing while a rewarded ad is on screen.
    bool ShowRewarded(std::function<void()> ActOK, std::function<void()> ActSkip);
    bool RewardedAvailable() const { return CheckAdmob_RewardAvailable() || CheckAdmob_RewardInterstitalAvailable(); }
    // The hub when it exists and the device's network is reachable: the test of the popups'
    // interstitials and banner calls, which does not wait for the online flag's server time.
    static AdmobManager* WhenReachable();
    void SetUpdateTimeShowedAds();
    void SetAdsSoundMute();
    bool CanShowAd() const;
    bool IsAppOpenAvailable() const;
    // Seconds on the run's monotonic clock since the last full-screen ad (or since the hub was made).
    float SecondsSinceAdShowed() const;

    // Work for the main thread, safe to call from any thread.
    void Post(std::function<void()> work) { queue_->Post(std::move(work)); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // One rewarded show: its callbacks and its once-flags. The first callback to run wins.
    struct RewardShow {
        std::function<void()> ok, skip;
        bool shown = false;  // handed to the network
        bool m_bIsAdRewardOpen = false;
        bool done = false;
    };

    // Shared with the senders, so a late event of a destroyed hub lands in a queue nobody drains.
    std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
    bool registered_ = false;
    bool fetchDone_ = false;
    DateTime _pServerTime;
    float serverTimeArrivedAt_ = 0;  // the monotonic clock when the server time arrived
    std::shared_ptr<HttpRequest> www;
    EventToken coinToken_ = 0;
    EventToken systemErrorToken_ = 0;

    AdsNetwork::AdId m_pBannerView = 0;
    bool bannerFailed_ = false;
    AdsNetwork::AdId m_pInterstitialAds = 0;
    AdsNetwork::AdId rewardVideoAd = 0;
    AdsNetwork::AdId rewardedInterstitialAd = 0;  // held only once loaded
    AdsNetwork::AdId m_adAppOpen = 0;             // held only once loaded
    float loadTime = 0;
    float notificationClock_ = 0;
    float timeShowed = 0;
    std::shared_ptr<RewardShow> videoShow_, interstitialShow_;

    AdsNetwork::Sink Sink();
    static void Finish(const std::shared_ptr<RewardShow>& show, bool ok);

    void OnDependencies(DependencyStatus status);
    void OnFetched(FetchOutcome outcome);
    void ApplyRemoteValues();
    Routine IEFetchDoneAfter(float seconds);
    void CheckConnectivity();
    void ObtainServerTime();
    Routine IERequestServerTime(std::shared_ptr<HttpRequest> request);
    void Regain();
    void CountFreeAds();

    void RequestBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    void CreateRewardVideo();
    void LoadRewardedInterstitial();
    void LoadAppOpen();
    void ShowAppOpenIfDue();
    bool RewardOnScreen() const;
    Routine IESkipAfterClose(std::shared_ptr<RewardShow> show, bool needsOpen);
    void RefuseBusyShow(std::function<void()> skip);
};
