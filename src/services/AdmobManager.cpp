/*
 * Runs the hub's life and tells the game about connectivity, server time, remote settings and
 * coins. Awake claims the single instance; Start begins ad loading and the remote configuration
 * chain, whose answers wait in queue_ until Update drains it. FixedUpdate counts down to a
 * heartbeat that refreshes the free-ad count and, once fetchDone_ is set by the fetch or by a
 * timer, checks the network. A first server time, like a later return of the network, goes through
 * Regain, which sets the online flag, notifies listeners and retries InitAds.
 */
#include "services/AdmobManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "board/Board.h"
#include "board/LevelLoader.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "online/ServerGameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SingletonGuard.h"
#include "platform/core/Time.h"
#include "platform/net/Http.h"
#include "platform/net/HttpAddress.h"
#include "platform/render/Screen.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/StoreReview.h"
#include "platform/sys/Device.h"
#include "platform/sys/Log.h"
#include "platform/sys/Settings.h"
#include "screens/MapScene.h"
#include "screens/SoundButtons.h"
#include "screens/UIBoosterPopup.h"
#include "services/ControllerServer.h"

Ref<AdmobManager> AdmobManager::instance;
Event<> AdmobManager::OnAction_EnableWifi;
Event<> AdmobManager::OnAction_DisableWifi;
Event<> AdmobManager::OnAction_UpdateCountFreeCoin;

namespace {

// Registered in this order. The ad gap gets a default too, so a service without it still applies
// the keys after it.
const RemoteConfig::Values kRemoteDefaults = {
    {"mapscene_show_menurate", "true"}, {"mapscene_show_model", "1"},  {"mapscene_showrate_timenumber", "9"},
    {"MaxCountMenuHome", "999"},        {"MaxCountMenuWin", "1"},      {"MaxCountMenuLose", "1"},
    {"MaxCountPause", "999"},           {"min_level_show_rate", "15"}, {"min_level_show_adsfull", "5"},
    {"max_rate_count", "5"},            {"type_text_rate", "0"},       {"level_loop_show_rate", "30"},
    {"iteration_time_ads", "50"},
};

// UpdateCoinMount looks these up by exact object name, so a booster popup created under another
// name keeps its old coin text.
const char* const kBoosterPopups[] = {
    "SingleBoosterPopup(Clone)",  "ColumnBoosterPopup(Clone)", "RowBoosterPopup(Clone)",
    "RainbowBoosterPopup(Clone)", "OvenBoosterPopup(Clone)",   "BeginBooster1Popup(Clone)",
    "BeginBooster2Popup(Clone)",  "BeginBooster3Popup(Clone)",
};

// Runs through pauses, unlike the fixed clock.
float MonotonicSeconds() { return Time::realtimeSinceStartup(); }

// The version is sent empty while no Configure exists, so a level result is still logged early in
// the run.
Analytics::Params LevelParams(const std::string& result) {
    std::string version = Configure::instance ? Configure::instance->strAppVersion_AND : "";
    return {{"Version", version}, {"Complete_Level", result}, {"Devices_Model", Device::Instance().DeviceModel()}};
}

}  // namespace

// --- Lifecycle -------------------------------------------------------------------------------

void AdmobManager::Awake() {
    // A refused duplicate leaves registered_ false. The lifecycle methods test that flag first, so
    // the duplicate neither subscribes nor ticks the network.
    if (!SingletonGuard(instance, this, true)) return;
    registered_ = true;
    if (Settings::GetBool("ads_off")) AdsNetwork::Options().enabled = false;
    // Counting from the hub's creation makes the first paced ad wait out the full gap as well, 50
    // seconds unless the remote value changes it.
    timeShowed = MonotonicSeconds();
    // The hook looks the hub up at each call instead of capturing this, so a call made after the
    // hub is gone does nothing.
    AdsSoundMute::apply = [] {
        if (AdmobManager::instance) AdmobManager::instance->SetAdsSoundMute();
    };
    coinToken_ = GameData::OnPlayerCoinSaved += [] {
        if (AdmobManager::instance) AdmobManager::instance->UpdateCoinMount();
    };
    // A level result that could not be saved is reported to the design service, which is ours to feed.
    systemErrorToken_ = GameData::OnSystemError += [](const std::string& event) { Analytics::NewDesignEvent(event); };
}

void AdmobManager::Start() {
    if (!registered_) return;
    // Does nothing while the network is unreachable; Regain calls it again once the game is
    // online.
    InitAds();
    RemoteConfig::CheckDependencies(Sink(), [this](DependencyStatus status) { OnDependencies(status); });
    // Counters start at 1, not 0, so a placement whose maximum is 1 is due at its first call.
    m_nCountMenuHome = m_nCountMenuMap = m_nCountMenuGameplay = m_nCountMenuWin = m_nCountMenuLose =
        m_nCountMenuUpLevel = m_nCountMenuPause = 1;
    // Upper bound on the wait for remote configuration: if its dependencies fail or the fetch
    // hangs, connectivity checks still begin after 4.5 seconds.
    StartCoroutine(IEFetchDoneAfter(4.5f));
}

void AdmobManager::Update() {
    if (!registered_) return;
    // Ticking before draining lets events posted during this tick run in the same frame.
    AdsNetwork::Tick(Time::unscaledDeltaTime());
    queue_->Drain();
    // Scheduled reminders are checked against the clock about once a second.
    notificationClock_ += Time::unscaledDeltaTime();
    // The clock restarts from 0 and drops the excess, so the interval is never shorter than a
    // second: reaching 1.2 fires once and the 0.2 is lost.
    if (notificationClock_ >= 1.0f) {
        notificationClock_ = 0;
        LocalNotifications::Tick();
    }
}

void AdmobManager::OnDestroy() {
    if (!registered_) return;
    // The hub's own handle already reads empty here, so its subscriptions go first.
    GameData::OnPlayerCoinSaved -= coinToken_;
    GameData::OnSystemError -= systemErrorToken_;
    if (instance.get() != this) return;
    instance = nullptr;
    AdsSoundMute::apply = nullptr;
    queue_->Clear();
    AdsNetwork::Reset();  // the network's session ends with its hub
}

// Handed to the network and the configuration service: whatever thread they answer on, the work
// waits in the queue for the main loop.
AdsNetwork::Sink AdmobManager::Sink() {
    return [queue = queue_](std::function<void()> work) { queue->Post(std::move(work)); };
}

// --- Remote configuration --------------------------------------------------------------------

void AdmobManager::OnDependencies(DependencyStatus status) {
    dependencyStatus = status;
    // Without the dependencies no fetch starts. The fields keep the values they have, and the
    // timer from Start sets fetchDone_ in place of OnFetched.
    if (status != DependencyStatus::Available) {
        Log::Error(std::string("Could not resolve all remote configuration dependencies: ") + DependencyStatusName(status));
        return;
    }
    RemoteConfig::SetDefaults(kRemoteDefaults);
    RemoteConfig::Fetch(Sink(), [this](FetchOutcome outcome) { OnFetched(outcome); });
}

// The outcome is only logged; what happens next depends on the service's own last fetch status.
// fetchDone_ is set in every case, because the connectivity checks need the fetch to be over, not
// to have succeeded.
void AdmobManager::OnFetched(FetchOutcome outcome) {
    if (outcome.cancelled) Log::Info("Fetch canceled.");
    else if (outcome.faulted) Log::Info("Fetch encountered an error.");
    else Log::Info("Fetch completed successfully!");
    info = RemoteConfig::Info();
    fetchDone_ = true;
    switch (info->lastFetchStatus) {
        case LastFetchStatus::Success:
            // Must come before ApplyRemoteValues, which reads the keys straight after it.
            RemoteConfig::Activate();
            // The fetch time is the wall clock: kept out of the log so that runs replay alike.
            Log::Info("Remote data loaded and ready.");
            ApplyRemoteValues();
            break;
        case LastFetchStatus::Failure:
            if (info->lastFetchFailureReason == FetchFailureReason::Throttled)
                Log::Info("Fetch throttled until " + info->throttledEndTime.ToRoundTripString());
            else
                Log::Info("Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Pending: Log::Info("Latest Fetch call still pending."); break;
    }
}

// Each key on its own: one the service cannot give leaves only its own field as it was.
void AdmobManager::ApplyRemoteValues() {
    // Configure may be absent. The keys held in the hub's own fields are therefore read outside
    // this block and still take effect.
    Configure* c = Configure::instance.get();
    // An empty result leaves the field untouched. The value is narrowed from long to int, so a
    // remote number has to fit an int.
    auto readInt = [](const char* key, int& field) {
        if (auto v = RemoteConfig::GetLong(key)) field = static_cast<int>(*v);
    };
    if (c) {
        if (auto v = RemoteConfig::GetBool("mapscene_show_menurate")) c->bMapScene_Show_MenuRate = *v;
        readInt("mapscene_show_model", c->iMapScene_Show_Model);
        readInt("mapscene_showrate_timenumber", c->iMapScene_ShowRate_TimeNumber);
        readInt("min_level_show_rate", c->iMinLevel_ShowRate);
        readInt("max_rate_count", c->iMax_RateCount);
        readInt("min_level_show_adsfull", c->iMinLevel_ShowAdsFull);
        readInt("type_text_rate", c->iTypeTextRate);
        readInt("level_loop_show_rate", c->iLevelLoopShowRate);
    }
    readInt("iteration_time_ads", m_iIteration_Time_Ads);
    readInt("MaxCountMenuWin", m_nMaxCountMenuWin);
    readInt("MaxCountMenuLose", m_nMaxCountMenuLose);
}

// Races with OnFetched: whichever comes first sets the flag, and the later one changes nothing.
Routine AdmobManager::IEFetchDoneAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    fetchDone_ = true;
}

// --- Heartbeat -------------------------------------------------------------------------------

void AdmobManager::FixedUpdate() {
    if (!registered_) return;
    float step = Time::deltaTime();
    fDeltaTimeFromStart += step;
    fCountTime -= step;
    // fCountTime starts at 0, so the first fixed step already runs a heartbeat. With steps of 0.02
    // the next one follows after about 100 steps, when the 2.0 seconds have run down.
    if (fCountTime > 0) return;
    fCountTime = fTimeCheckServer;
    // Only the connectivity check waits for the configuration; the free-ad count runs from the
    // first heartbeat.
    if (fetchDone_) CheckConnectivity();
    CountFreeAds();
}

// Yields 0, 1 or 2: each rewarded format adds at most one, and an unreachable network gives 0 even
// if ads are loaded. The event is raised at each heartbeat, changed or not, so listeners must
// tolerate repeats.
void AdmobManager::CountFreeAds() {
    try {
        iCountFreeCoin = 0;
        if (Device::Instance().IsNetworkReachable()) {
            if (CheckAdmob_RewardAvailable()) ++iCountFreeCoin;
            if (CheckAdmob_RewardInterstitalAvailable()) ++iCountFreeCoin;
        }
        OnAction_UpdateCountFreeCoin.Raise();
    } catch (const std::exception& e) {
        // A listener that throws is logged here and does not break the fixed step; the count is
        // already stored by then.
        Log::Warning(std::string("Free-coin count: ") + e.what());
    } catch (...) {
        Log::Warning("Free-coin count failed");
    }
}

// Reports changes, not states. Once a server time is known, losing the network raises the disable
// event once and its return calls Regain once, with no new time request. While no time is known, a
// reachable network leads to a request instead.
void AdmobManager::CheckConnectivity() {
    if (Device::Instance().IsNetworkReachable()) {
        if (_pServerTime != DateTime::MinValue()) {
            if (!havingWifiStatus) Regain();
        } else {
            ObtainServerTime();
        }
    } else if (havingWifiStatus) {
        havingWifiStatus = false;
        OnAction_DisableWifi.Raise();
    }
}

// Only the game server's time endpoint is trusted: the configuration service's fetch time comes
// from the device clock, which the player can set.
void AdmobManager::ObtainServerTime() {
    // Keeps one request in flight. A finished one, even a failed one, no longer blocks, so a
    // failure is retried at the next heartbeat, about two seconds later.
    if (www && !www->done()) return;
    std::optional<std::string> base = HttpAddress::GameServerBase();
    if (!base) return;  // no game server: the game plays offline
    www = Http::Get(*base + "Tools/time-server.php");
    // The routine gets its own shared handle, so its request stays alive even if www is replaced
    // or cleared meanwhile.
    StartCoroutine(IERequestServerTime(www));
}

// The client ends every request by itself, with a reply, an error or its time-out.
Routine AdmobManager::IERequestServerTime(std::shared_ptr<HttpRequest> request) {
    while (!request->done()) co_await NextFrame{};
    // A failed request leaves the online flag alone and raises no event; the heartbeat asks again.
    if (!request->succeeded()) {
        Log::Warning("Web request failed: " + request->error());
        co_return;
    }
    std::string text = request->text();
    // Takes unsigned char because std::isspace is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    auto notSpace = [](unsigned char ch) { return !std::isspace(ch); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() of the reverse search points just past the last visible character, so only trailing
    // blanks go. A reply of blanks alone is already empty here and stays empty.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    if (std::optional<DateTime> time = DateTime::Parse(text)) {
        // Stored before Regain, so listeners to the online event can already read the server time.
        SetServerTime(*time);
        Regain();
        Log::Info("Server time " + time->ToRoundTripString());
        // Cleared only if it is still this request, so a newer one is not dropped.
        if (www == request) www = nullptr;
    } else {
        // A reply that is no valid time counts as offline. No time was stored, so the next
        // heartbeat requests again.
        havingWifiStatus = false;
        OnAction_DisableWifi.Raise();
    }
}

// Time and arrival stamp must change together, since GetServerDateTimeNow adds the seconds elapsed
// between that stamp and now.
void AdmobManager::SetServerTime(DateTime time) {
    _pServerTime = time;
    serverTimeArrivedAt_ = MonotonicSeconds();
}

DateTime AdmobManager::GetServerDateTimeNow() const {
    if (_pServerTime == DateTime::MinValue()) return DateTime::MinValue().AddSeconds(fDeltaTimeFromStart);
    // For example, a time of 12:00:00 that arrived at clock 30 reads 12:01:05 at clock 95.
    // Changing the device's date does not move it.
    return _pServerTime.AddSeconds(MonotonicSeconds() - serverTimeArrivedAt_);
}

// The flag is set before the event, so listeners see the game online. The calls after it are
// guarded because either controller may not exist; InitAds returns at once if the ads were already
// started.
void AdmobManager::Regain() {
    havingWifiStatus = true;
    OnAction_EnableWifi.Raise();
    if (ServerGameController::Instance) ServerGameController::Instance->RefreshServer();
    if (ControllerServer::Instance) ControllerServer::Instance->InitRequestServerAds();
    InitAds();
}

// --- Analytics -------------------------------------------------------------------------------

void AdmobManager::AnalyticHitScreen() {
    ++screenHits;
    std::string screen = "AND_" + SceneManager::activeSceneName();
    // Scene "3.PlayScene" at level 12 is reported as "AND_3.PlayScene_Level_12"; other scenes, or
    // a missing loader, give the name without a level.
    if (screen.find("3.PlayScene") != std::string::npos && LevelLoader::instance)
        screen += "_Level_" + std::to_string(LevelLoader::instance->level);
    Analytics::SetUserProperty("Player_Current_Screen", screen);
}

void AdmobManager::AnalyticLogEvent_CLICK_RATE(int iLevel) {
    Analytics::LogEvent("CLICK_RATE", {{"Rate_At_Level", "Rate_Level_" + std::to_string(iLevel)},
                                       {"Devices_Model", Device::Instance().DeviceModel()}});
}

void AdmobManager::AnalyticLogEvent_WIN(int iLevel) {
    Analytics::LogEvent("AND_LevelComplete_WIN", LevelParams("Win_level_" + std::to_string(iLevel)));
}

void AdmobManager::AnalyticLogEvent_LOSE(int iLevel) {
    Analytics::LogEvent("AND_LevelComplete_LOSE", LevelParams("Lose_level_" + std::to_string(iLevel)));
}

void AdmobManager::LogEvent_ERROR_Language(const std::string& strCountry) {
    Analytics::LogEvent("AND_ERROR_Language", {{"Language", strCountry}});
}

// --- Review, coins, tablet -------------------------------------------------------------------

void AdmobManager::ShowRateInApp() {
    // The lambda captures nothing on purpose: it is a temporary that is gone once this statement
    // ends, while its routine is still waiting, so captured values would dangle.
    StartCoroutine([]() -> Routine {
        co_await WaitForSeconds{0.1f};
        std::optional<StoreReview::Info> flow = StoreReview::RequestReviewFlow();
        // With no review flow to launch, the routine ends quietly and the player sees nothing.
        if (!flow) co_return;
        StoreReview::LaunchReviewFlow(*flow);
    }());
}

// Runs after each coin save through the subscription made in Awake. Screens are looked up anew
// each time because any of them may be absent; those are skipped.
void AdmobManager::UpdateCoinMount() {
    if (GameObject* go = GameObject::Find("MapScene"))
        if (auto* map = go->GetComponent<MapScene>()) map->UpdateCoinAmountLabel();
    if (GameObject* go = GameObject::Find("Board"))
        if (auto* board = go->GetComponent<Board>()) board->UpdateCoinAmountLabel();
    for (const char* name : kBoosterPopups)
        if (GameObject* go = GameObject::Find(name))
            if (auto* popup = go->GetComponent<UIBoosterPopup>()) popup->UpdateCoinText();
}

// An unknown dpi (0) would make every phone a tablet.
float AdmobManager::DeviceDiagonalSizeInInches(int width, int height, float dpi) {
    if (dpi <= 0) return 0;
    // Pixels divided by dpi give inches: 1080 by 1920 at 480 dpi is 2.25 by 4.0, a diagonal of
    // about 4.6.
    float w = static_cast<float>(width) / dpi, h = static_cast<float>(height) / dpi;
    return std::sqrt(w * w + h * h);
}

bool AdmobManager::IsTablet(int width, int height, float dpi) {
    int longSide = std::max(width, height), shortSide = std::min(width, height);
    if (dpi <= 0 || shortSide <= 0) return false;
    // The ratio is an integer division, so any shape below 2:1 passes. 2048 by 1536 at 264 dpi
    // gives about 9.7 inches and ratio 1, a tablet; 2160 by 1080 gives 2 and is refused at any
    // size. The check above also keeps a zero short side out of the division.
    return DeviceDiagonalSizeInInches(width, height, dpi) > 6.5f && longSide / shortSide < 2;
}

float AdmobManager::DeviceDiagonalSizeInInches() const {
    return DeviceDiagonalSizeInInches(Screen::width(), Screen::height(), Screen::dpi());
}

bool AdmobManager::IsTablet() const { return IsTablet(Screen::width(), Screen::height(), Screen::dpi()); }
