// The hub's five ad formats: requests, shows, reloads, the placement pacing, the level gate, the
// app-open ad on resume, the ad volume and the rewarded contract. Every network callback below runs
// on the main thread: the network hands it to the hub's queue, which Update drains.
#include "services/AdmobManager.h"

#include <memory>
#include <utility>

#include "data/Configure.h"
#include "data/PlayerUserInfor.h"
#include "online/ClientGameController.h"
#include "platform/core/Time.h"
#include "platform/sys/Device.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"

namespace {

// Seconds a closed rewarded ad waits before its skip runs, leaving room for an earned event that
// arrives after the closed one.
constexpr float kSkipAfterClose = 1.5f;
// Four hours, 14400 seconds, measured on the monotonic clock from the moment the app-open ad
// loaded.
constexpr float kAppOpenShelfLife = 4 * 3600.0f;

float MonotonicSeconds() { return Time::realtimeSinceStartup(); }

// A preference that was never saved counts as on.
bool PrefOn(const char* key) { return Prefs::GetInt(key, 1) == 1; }

}  // namespace

// False until the player's data and the configuration both exist, so gated ads stay away during
// start-up. The bound is inclusive: with a minimum of 5, level 4 is refused and level 5 passes.
bool AdmobManager::CanShowAd() const {
    ClientGameController* client = ClientGameController::Instance.get();
    if (!client || !client->pMe || !Configure::instance) return false;
    return client->pMe->iLevelActive >= Configure::instance->iMinLevel_ShowAdsFull;
}

// One stamp serves the interstitial, rewarded and app-open ads, so showing any of them delays the
// next paced one.
void AdmobManager::SetUpdateTimeShowedAds() { timeShowed = MonotonicSeconds(); }
float AdmobManager::SecondsSinceAdShowed() const { return MonotonicSeconds() - timeShowed; }

// --- Start -----------------------------------------------------------------------------------

void AdmobManager::InitAds() {
    // The flag is set only when the network is reachable, so an offline start can be repeated by
    // Regain, while later calls cannot load everything twice.
    if (m_bIsInitAds || !Device::Instance().IsNetworkReachable()) return;
    m_bIsInitAds = true;
    AdsNetwork::Initialize(Sink(), [] {
        // Either sound or music being on is enough to keep the ads audible; SetAdsSoundMute
        // applies the same rule.
        bool audible = PrefOn("sound_on") || PrefOn("music_on");
        AdsNetwork::SetAppVolume(audible ? 1.0f : 0.0f);
        AdsNetwork::SetAppMuted(!audible);
    });
    if (m_bIsUseBannerAds) RequestBanner();
    if (m_bIsUseInterstitialAds) RequestInterstitial();
    if (m_bIsUseAdmobRewardVideoAds) CreateRewardVideo();
    if (m_bIsUseAdmobAppOpenAds) LoadAppOpen();
    LoadRewardedInterstitial();
}

// --- Banner ----------------------------------------------------------------------------------

void AdmobManager::RequestBanner() {
    // The callbacks are built before Load returns the ad's id, so they share this cell, which is
    // filled in afterwards. Comparing it with the member tells them whether their ad is still the
    // current one. The other loaders below use the same cell.
    auto id = std::make_shared<AdsNetwork::AdId>(0);
    AdCallbacks cb;
    cb.loaded = [this, id] {
        // An event of a banner that has been replaced must not show or hide anything.
        if (*id != m_pBannerView) return;
        if (m_bIsShowBannerOnLoad && CanShowAd()) AdsNetwork::Show(*id);
        else AdsNetwork::Hide(*id);
    };
    cb.loadFailed = [this, id](const std::string& error) {
        Log::Info("Banner failed to load: " + error);
        // Allows ten replacements: each failure drops the banner, so the next ShowBanner requests
        // another, and lowers the count from 10 towards 0. The eleventh failed banner stays held,
        // which stops further requests.
        if (*id != m_pBannerView || iCountBannerLoad <= 0) return;  // the last failed banner stays
        AdsNetwork::Destroy(*id);
        m_pBannerView = 0;
        --iCountBannerLoad;
    };
    *id = m_pBannerView = AdsNetwork::Load(AdFormat::Banner, m_sAndroidBannerID, std::move(cb));
}

void AdmobManager::ShowBanner(bool bShow) {
    // Counted before the settings check, so the totals cover calls made with banners switched off
    // too.
    ++(bShow ? bannerShows : bannerHides);
    if (!m_bIsUseBannerAds) return;
    // Remembered for a banner that is still loading: its loaded callback reads this to choose
    // between showing and hiding.
    m_bIsShowBannerOnLoad = bShow;
    if (!m_pBannerView) RequestBanner();
    if (bShow && CanShowAd()) AdsNetwork::Show(m_pBannerView);
    else AdsNetwork::Hide(m_pBannerView);
}

// Only the banner: stopping the hub's routines would also stop a closed rewarded ad's skip, the
// time request and the start-up wait, and leave the game offline for the run.
void AdmobManager::HideBanner() {
    // Cleared so that a banner still loading does not appear when it arrives.
    m_bIsShowBannerOnLoad = false;
    if (m_pBannerView) AdsNetwork::Hide(m_pBannerView);
}

// --- Interstitial ----------------------------------------------------------------------------

bool AdmobManager::CheckAdmobFull_Available() const {
    return m_pInterstitialAds && AdsNetwork::IsLoaded(m_pInterstitialAds);
}

void AdmobManager::RequestInterstitial() {
    if (m_pInterstitialAds && AdsNetwork::Showing() != m_pInterstitialAds) AdsNetwork::Destroy(m_pInterstitialAds);
    auto id = std::make_shared<AdsNetwork::AdId>(0);
    AdCallbacks cb;
    cb.loadFailed = [](const std::string& error) { Log::Info("Interstitial failed to load: " + error); };
    // One replaced while on screen is let go once it closes.
    cb.closed = [this, id] {
        if (*id != m_pInterstitialAds) AdsNetwork::Destroy(*id);
    };
    *id = m_pInterstitialAds = AdsNetwork::Load(AdFormat::Interstitial, m_sAndroidInterstitialID, std::move(cb));
}

void AdmobManager::ShowInterstitial() {
    if (!m_pInterstitialAds) RequestInterstitial();
    if (CheckAdmobFull_Available()) {
        // Stamped before the show, so the resume that follows a full-screen ad falls within the
        // gap and does not bring an app-open ad on top.
        SetUpdateTimeShowedAds();
        AdsNetwork::Show(m_pInterstitialAds);
    } else {
        Log::Info("=> Interstitial is not load!");
    }
    // Runs on both paths. After a show it prepares the next ad while the shown one stays until it
    // closes; after a miss it makes a new attempt.
    RequestInterstitial();
}

void AdmobManager::ShowInterstitialAds(ShowAdsMenu eAdsMenu) {
    if (!m_bIsUseInterstitialAds) return;
    // Shows when the counter has reached the maximum, else counts up; 0 switches the placement off.
    auto counted = [this](int max, int& count) {
        if (max == 0) return;
        // With a maximum of 3 the counter goes 1, 2, 3 and the third call shows, then starts again
        // at 1; with a maximum of 1 every call shows. The counter restarts even if no ad turns out
        // to be loaded.
        if (count >= max) {
            count = 1;
            ShowInterstitial();
        } else {
            ++count;
        }
    };
    // The same, but only past the level gate and the gap since the last full-screen ad.
    auto paced = [this](int max, int& count) {
        // Calls below the level gate are not counted, so they build up no credit for later.
        if (!CanShowAd() || max == 0) return;
        // Inside the gap the counter keeps growing past the maximum, so the first call after the
        // gap shows. With a maximum of 1 and a gap of 50, a win at 20 seconds raises the counter
        // to 2 and a win at 70 seconds shows and resets it.
        if (count >= max && SecondsSinceAdShowed() > static_cast<float>(m_iIteration_Time_Ads)) {
            count = 1;
            ShowInterstitial();
        } else {
            ++count;
        }
    };
    switch (eAdsMenu) {
        case ShowAdsMenu::MainMenu:
            if (m_nMaxCountMenuHome == 0) return;
            // Shows at most once in a run, because the first show clears the flag; later calls
            // only count. Starting from 1 with a maximum of 999, that is the 999th call.
            if (bIsOpenFirstInThisSession && m_nCountMenuHome >= m_nMaxCountMenuHome) {
                bIsOpenFirstInThisSession = false;
                m_nCountMenuHome = 1;
                ShowInterstitial();
            } else {
                ++m_nCountMenuHome;
            }
            break;
        case ShowAdsMenu::Map: counted(m_nMaxCountMenuMap, m_nCountMenuMap); break;
        case ShowAdsMenu::Gameplay: counted(m_nMaxCountMenuGameplay, m_nCountMenuGameplay); break;
        case ShowAdsMenu::UpLevel: counted(m_nMaxCountMenuUpLevel, m_nCountMenuUpLevel); break;
        case ShowAdsMenu::WorldSelect: break;
        case ShowAdsMenu::Win: paced(m_nMaxCountMenuWin, m_nCountMenuWin); break;
        case ShowAdsMenu::Lose: paced(m_nMaxCountMenuLose, m_nCountMenuLose); break;
        case ShowAdsMenu::Pause: paced(m_nMaxCountPause, m_nCountMenuPause); break;
        // Has no counter, level gate or gap: each call tries to show at once.
        case ShowAdsMenu::FreeCoin: ShowInterstitial(); break;
    }
}

// --- The rewarded contract -------------------------------------------------------------------

void AdmobManager::Finish(const std::shared_ptr<RewardShow>& show, bool ok) {
    // The done flag makes the payout single. Earned, failed and delayed skip all end here, and
    // whichever comes second finds done set and returns.
    if (!show || show->done) return;
    show->done = true;
    const std::function<void()>& callback = ok ? show->ok : show->skip;
    if (callback) callback();
}

// A show is busy from its hand-over to the network until one of its callbacks has been chosen. A
// request that found no ad never sets shown, so it blocks nothing.
bool AdmobManager::RewardOnScreen() const {
    auto busy = [](const std::shared_ptr<RewardShow>& s) { return s && s->shown && !s->done; };
    return busy(videoShow_) || busy(interstitialShow_);
}

// A second request while a rewarded ad plays would take over its callbacks and leave the player
// who is watching unpaid; it is turned down instead, with its own skip.
void AdmobManager::RefuseBusyShow(std::function<void()> skip) {
    Log::Info("A rewarded ad is already on screen");
    // Posted rather than called, so the caller has returned before its skip runs.
    if (skip) Post(std::move(skip));
}

// Holds the show itself, not the member, so a new show started during the wait is not skipped by
// mistake. The wait uses real time and so does not depend on the game's time scale. If the ad
// closes at 10.0 and the reward arrives at 10.4, the player is paid and the skip at 11.5 does
// nothing.
Routine AdmobManager::IESkipAfterClose(std::shared_ptr<RewardShow> show, bool needsOpen) {
    co_await WaitForSecondsRealtime{kSkipAfterClose};
    if (show && (!needsOpen || show->m_bIsAdRewardOpen)) Finish(show, false);
}

bool AdmobManager::CheckAdmob_RewardAvailable() const {
    return rewardVideoAd && AdsNetwork::IsLoaded(rewardVideoAd);
}

// This id is stored only by the loaded callback, so a nonzero id is enough. The rewarded video's
// id is stored as soon as loading begins and needs the extra IsLoaded test.
bool AdmobManager::CheckAdmob_RewardInterstitalAvailable() const { return rewardedInterstitialAd != 0; }

// One video ad object serves the whole run and is reloaded after each close. Its callbacks read
// videoShow_ when they run, so they always act on the current show.
void AdmobManager::CreateRewardVideo() {
    AdCallbacks cb;
    cb.opened = [this] {
        if (videoShow_) videoShow_->m_bIsAdRewardOpen = true;
    };
    cb.earned = [this] {
        // Pays only after the opened event has been seen for this same show.
        if (videoShow_ && videoShow_->m_bIsAdRewardOpen) Finish(videoShow_, true);
    };
    cb.showFailed = [this](const std::string& error) {
        Log::Info("Rewarded video failed to show: " + error);
        // Nothing was played, so the skip runs at once, without the wait that follows a close.
        Finish(videoShow_, false);
    };
    cb.closed = [this] {
        // Reloading begins straight away, so the next video can load while the skip still waits.
        AdsNetwork::Reload(rewardVideoAd);
        StartCoroutine(IESkipAfterClose(videoShow_, true));
    };
    cb.loaded = [] { Log::Info("Rewarded video loaded"); };
    cb.loadFailed = [](const std::string& error) { Log::Info("Rewarded video failed to load: " + error); };
    rewardVideoAd = AdsNetwork::Load(AdFormat::RewardedVideo, m_sAndroidRewardVideoID, std::move(cb));
}

void AdmobManager::ShowRewardVideoAds(std::function<void()> ActOK, std::function<void()> ActSkip) {
    if (RewardOnScreen()) return RefuseBusyShow(std::move(ActSkip));
    videoShow_ = std::make_shared<RewardShow>();
    videoShow_->ok = std::move(ActOK);
    videoShow_->skip = std::move(ActSkip);
    if (CheckAdmob_RewardAvailable()) {
        SetUpdateTimeShowedAds();
        videoShow_->shown = true;
        AdsNetwork::Show(rewardVideoAd);
    } else {
        Log::Info("Video Ads is not available!!!__________________________________");
        // No callback runs on this path; it only starts another load. ShowRewarded tests
        // availability first and so can fall back to the other format.
        if (rewardVideoAd) AdsNetwork::Reload(rewardVideoAd);
    }
}

void AdmobManager::LoadRewardedInterstitial() {
    auto id = std::make_shared<AdsNetwork::AdId>(0);
    AdCallbacks cb;
    cb.loaded = [this, id] { rewardedInterstitialAd = *id; };
    cb.opened = [this] {
        if (interstitialShow_) interstitialShow_->m_bIsAdRewardOpen = true;
    };
    cb.earned = [this, id] {
        // A repeated reward event stops here, so it neither pays again nor moves the stamp.
        if (!interstitialShow_ || interstitialShow_->done) return;
        SetUpdateTimeShowedAds();
        Finish(interstitialShow_, true);
        if (rewardedInterstitialAd == *id) {
            // The next ad is requested as soon as the reward is paid, without waiting for the
            // close. The ended handler then finds a different id and only destroys the used ad, so
            // there is no second load.
            rewardedInterstitialAd = 0;
            LoadRewardedInterstitial();
        }
    };
    // A used ad cannot be shown again: let it go and load the next.
    auto ended = [this, id] {
        AdsNetwork::Destroy(*id);
        if (rewardedInterstitialAd == *id) {
            rewardedInterstitialAd = 0;
            LoadRewardedInterstitial();
        }
        // After a paid show the routine finds done set and does nothing; otherwise the skip
        // follows after the wait. A failed show takes this path too, and false lets it skip
        // although the ad never opened.
        StartCoroutine(IESkipAfterClose(interstitialShow_, false));
    };
    cb.closed = ended;
    cb.showFailed = [ended](const std::string& error) {
        Log::Info("Rewarded interstitial failed to show: " + error);
        ended();
    };
    *id = AdsNetwork::Load(AdFormat::RewardedInterstitial, m_sAndroidRewardedInterstitialID, std::move(cb));
}

void AdmobManager::ShowRewardedInterstitialAd(std::function<void()> ActOK, std::function<void()> ActSkip) {
    if (RewardOnScreen()) return RefuseBusyShow(std::move(ActSkip));
    interstitialShow_ = std::make_shared<RewardShow>();
    interstitialShow_->ok = std::move(ActOK);
    interstitialShow_->skip = std::move(ActSkip);
    // Returns without running either callback; shown stays false, so the next request is not
    // refused.
    if (!rewardedInterstitialAd) return;
    interstitialShow_->shown = true;
    AdsNetwork::Show(rewardedInterstitialAd);
}

bool AdmobManager::ShowRewarded(std::function<void()> ActOK, std::function<void()> ActSkip) {
    // A second tap of the same offer while its ad plays asks for nothing: no callback of its own
    // runs, so the feature neither reports a skip nor pays twice.
    if (RewardOnScreen()) {
        Log::Info("A rewarded ad is already on screen");
        return false;
    }
    if (CheckAdmob_RewardAvailable()) ShowRewardVideoAds(std::move(ActOK), std::move(ActSkip));
    else if (CheckAdmob_RewardInterstitalAvailable()) ShowRewardedInterstitialAd(std::move(ActOK), std::move(ActSkip));
    else return false;
    return true;
}

AdmobManager* AdmobManager::WhenReachable() {
    AdmobManager* hub = instance.get();
    return hub && Device::Instance().IsNetworkReachable() ? hub : nullptr;
}

// --- App-open ad -----------------------------------------------------------------------------

bool AdmobManager::IsAppOpenAvailable() const {
    // An ad loaded at clock 100 can be used until just before 14500.
    return m_adAppOpen && MonotonicSeconds() - loadTime < kAppOpenShelfLife;
}

void AdmobManager::LoadAppOpen() {
    // Keeps an ad that is still fresh from being replaced.
    if (IsAppOpenAvailable()) return;
    auto id = std::make_shared<AdsNetwork::AdId>(0);
    AdCallbacks cb;
    cb.loaded = [this, id] {
        m_adAppOpen = *id;
        loadTime = MonotonicSeconds();
    };
    cb.loadFailed = [](const std::string& error) { Log::Info("Failed to load the ad. (reason: " + error + ")"); };
    cb.opened = [this] { isShowingAdAppOpen = true; };
    auto drop = [this, id] {
        AdsNetwork::Destroy(*id);
        // Cleared before LoadAppOpen below, which would otherwise take the used ad for a fresh one
        // and return without loading.
        if (m_adAppOpen == *id) m_adAppOpen = 0;
        isShowingAdAppOpen = false;
        LoadAppOpen();
    };
    cb.closed = drop;
    cb.showFailed = [drop](const std::string& error) {
        Log::Info("App open ad failed to show: " + error);
        drop();
    };
    *id = AdsNetwork::Load(AdFormat::AppOpen, m_sAndroidAppOpenID, std::move(cb));
}

void AdmobManager::ShowAppOpenIfDue() {
    // The same strict gap as the paced interstitials: exactly 50 seconds is still too soon.
    if (!m_bIsUseAdmobAppOpenAds || SecondsSinceAdShowed() <= static_cast<float>(m_iIteration_Time_Ads)) return;
    SetUpdateTimeShowedAds();
    if (!CanShowAd()) {
        Log::Info("App open ad: level too low");
        return;
    }
    // The second test prevents showing an app-open ad over one that is already on screen.
    if (!IsAppOpenAvailable() || isShowingAdAppOpen) return;
    AdsNetwork::Show(m_adAppOpen);
}

void AdmobManager::OnApplicationPause(bool paused) {
    // Acts on resume only, when paused is false, and never for a duplicate hub.
    if (registered_ && !paused) ShowAppOpenIfDue();
}

// --- Ad volume -------------------------------------------------------------------------------

void AdmobManager::SetAdsSoundMute() {
    // The preferences are read here, at the call; the network work waits for the next drain of the
    // queue.
    bool bothMuted = !PrefOn("sound_on") && !PrefOn("music_on");
    // A state that was never stored reads as not muted.
    bool previous = Prefs::GetString("IS_CUR_MUTE", "FALSE") != "FALSE";
    Post([this, bothMuted, previous] {
        AdsNetwork::SetAppVolume(bothMuted ? 0.0f : 1.0f);
        AdsNetwork::SetAppMuted(bothMuted);
        // The network picks the volume when an ad loads, so loaded ads are replaced.
        if (bothMuted != previous && m_bIsInitAds) {
            // Ads are replaced only when the mute state really changed and ads have been started,
            // so pressing one of two active buttons costs no loaded ad.
            if (m_bIsUseInterstitialAds) RequestInterstitial();
            if (rewardVideoAd) AdsNetwork::Reload(rewardVideoAd);
        }
        // Stored as text for the next call to compare against, and saved at once so that it
        // survives the run.
        Prefs::SetString("IS_CUR_MUTE", bothMuted ? "TRUE" : "FALSE");
        Prefs::Save();
    });
}
