/*
 * Simulates an ad network inside the process. Calls change one static state and queue their
 * callbacks; Tick runs down the load times and the ad on screen, then hands the queue to the sink
 * on a short-lived thread, so without Tick nothing loads and no callback arrives. An ad goes from
 * Loading to Loaded or Failed, and a full-screen one on to Showing and Used, from where Reload
 * starts it again. The options decide whether loads, shows and rewards succeed, and placeholder
 * pictures are drawn only when they ask for them.
 */
#include "platform/sdk/AdsNetwork.h"

#include <cmath>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/sdk/SdkLog.h"
#include "platform/sys/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Only a Loaded ad can be shown. A banner stays Loaded while it is visible; Showing and Used are
// for full-screen ads.
enum class AdState { Loading, Loaded, Failed, Showing, Used };

struct Ad {
    AdFormat format;
    std::string unitId;
    AdCallbacks callbacks;
    AdState state = AdState::Loading;
    float loadLeft = 0;
};

// The full-screen ad that is running. Banners are tracked by bannerShown instead, so a banner and
// a full-screen ad can be up together.
struct Screen {
    AdsNetwork::AdId id = 0;
    float played = 0;
    bool closing = false;
};

struct State {
    AdsNetworkOptions options;
    AdsNetwork::Sink sink;
    bool initialised = false;
    // Starts at 1 because 0 in bannerShown means that no banner is up.
    AdsNetwork::AdId nextId = 1;
    // Ordered by id, so loads that end in the same tick are reported in the order they were
    // requested.
    std::map<AdsNetwork::AdId, Ad> ads;
    std::optional<Screen> screen;
    AdsNetwork::AdId bannerShown = 0;
    int loads[kAdFormatCount] = {};
    int shows[kAdFormatCount] = {};
    float volume = 1;
    bool muted = false;
    std::vector<std::function<void()>> pending;
    Ref<GameObject> overlay, banner;
    Ref<Text> countdown;
};

State& S() {
    static State s;
    return s;
}

const AdFormatScript& ScriptOf(AdFormat f) { return S().options.script[static_cast<int>(f)]; }
// Here and in the three functions below, a value set in the format's own script wins and the
// general option fills in when there is none, so one format can fail while the others work.
bool Fills(AdFormat f) { return ScriptOf(f).fill.value_or(S().options.fill[static_cast<int>(f)]); }
bool ShowFails(AdFormat f) { return ScriptOf(f).showFails.value_or(S().options.showFails); }
int EarnedReports(AdFormat f) { return ScriptOf(f).earnedReports.value_or(S().options.earnedReports); }
bool EarnedAfterClose(AdFormat f) { return ScriptOf(f).earnedAfterClose.value_or(S().options.earnedAfterClose); }

void Record(std::string_view kind, AdsNetwork::AdId id, AdFormat f, SdkLog::Args more = {}) {
    SdkLog::Args args = {{"ad", std::to_string(id)}, {"format", AdFormatName(f)}};
    args.insert(args.end(), more.begin(), more.end());
    SdkLog::Write("ads", kind, args);
}

bool IsRewarded(AdFormat f) { return f == AdFormat::RewardedVideo || f == AdFormat::RewardedInterstitial; }

// Queued here and raised together on the network's own thread at the end of the tick.
void Raise(std::function<void()> event) {
    // Empty callbacks are dropped here, so most callers need not test whether one was given.
    if (event) S().pending.push_back(std::move(event));
}

void Flush() {
    State& s = S();
    if (s.pending.empty()) return;
    std::vector<std::function<void()>> events;
    // The queue is taken over whole before it runs. Whatever is queued meanwhile lands in the
    // emptied vector and waits for the next Flush, so the vector being walked does not change.
    events.swap(s.pending);
    // With no sink set, the events taken above are dropped rather than kept for later.
    if (!s.sink) return;
    std::thread sdkThread([&events, sink = s.sink] {
        for (auto& e : events) sink(e);
    });
    // The join keeps `events` alive for the thread that borrows it. It also blocks the caller of
    // Tick until the sink has been given every event, so a sink must not wait for the thread that
    // calls Tick.
    sdkThread.join();
}

GameObject* PlaceholderCanvas(const char* name, int order) {
    GameObject* go = GameObject::Create(name);
    // A scene change must not take the placeholder away while its ad is up; the Hide functions
    // destroy it.
    DontDestroyOnLoad(go);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = order;
    go->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    return go;
}

// Anchors are fractions of the parent, and with a zero sizeDelta the box fills the area between
// them: {0.05, 0.55} to {0.95, 0.65} covers 90% of the width and 10% of the height.
RectTransform* Box(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = {0, 0};
    rt->SetAnchoredPosition({0, 0});  // places it inside its anchors
    return rt;
}

Text* Caption(GameObject* parent, const char* name, const std::string& text, int size, Vec2 lo, Vec2 hi) {
    auto* label = Box(parent, name, lo, hi)->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->fontStyle = FontStyle::Bold;
    label->alignment = TextAnchor::MiddleCenter;
    return label;
}

void ShowOverlay(const Ad& ad) {
    State& s = S();
    // Only the picture depends on this option. The timer in Tick and CloseShowing work the same
    // without it.
    if (!s.options.visible) return;
    GameObject* root = PlaceholderCanvas("AdOverlay", 32000);
    Box(root, "Backdrop", {0, 0}, {1, 1})->gameObject()->AddComponent<Image>()->color = Color{0.05f, 0.05f, 0.1f, 0.94f};
    Caption(root, "Title", std::string("Sample ad: ") + AdFormatName(ad.format), 44, {0.05f, 0.55f}, {0.95f, 0.65f});
    std::string note = IsRewarded(ad.format) ? "Watch to the end for your reward" : "This is a placeholder";
    Caption(root, "Note", note, 30, {0.05f, 0.47f}, {0.95f, 0.53f});
    s.countdown = Caption(root, "Countdown", "", 30, {0.05f, 0.40f}, {0.95f, 0.46f});
    RectTransform* close = Box(root, "BtnClose", {0.82f, 0.90f}, {0.97f, 0.97f});
    close->gameObject()->AddComponent<Image>()->color = Color{0.85f, 0.2f, 0.3f, 1};
    close->gameObject()->AddComponent<Button>()->onClick.AddListener([] { AdsNetwork::CloseShowing(); });
    Caption(close->gameObject(), "X", "X", 40, {0, 0}, {1, 1});
    s.overlay = root;
}

void HideOverlay() {
    State& s = S();
    if (s.overlay) Destroy(s.overlay.get());
    s.overlay = nullptr;
    s.countdown = nullptr;
}

void ShowBannerStrip() {
    State& s = S();
    // All banners share one strip; showing another one while it is up changes bannerShown and
    // leaves the strip alone.
    if (!s.options.visible || s.banner) return;
    GameObject* root = PlaceholderCanvas("AdBanner", 31000);
    RectTransform* strip = Box(root, "Strip", {0, 0}, {1, 0.06f});
    strip->gameObject()->AddComponent<Image>()->color = Color{0.1f, 0.1f, 0.12f, 0.9f};
    Caption(strip->gameObject(), "Caption", "Sample banner ad", 28, {0, 0}, {1, 1});
    s.banner = root;
}

void HideBannerStrip() {
    State& s = S();
    if (s.banner) Destroy(s.banner.get());
    s.banner = nullptr;
}

// Reloads count as load requests too. The outcome is not settled here: Tick decides it from the
// options in force when the time has run down.
void StartLoading(AdsNetwork::AdId id, Ad& ad) {
    State& s = S();
    ++s.loads[static_cast<int>(ad.format)];
    ad.state = AdState::Loading;
    ad.loadLeft = s.options.loadSeconds;
    (void)id;
}

void EndScreen(bool watchedToEnd) {
    State& s = S();
    if (!s.screen) return;
    auto it = s.ads.find(s.screen->id);
    // The lookup above needs the id, so the screen is cleared only after it. The ad leaves the
    // screen even if it is no longer in the map.
    s.screen.reset();
    HideOverlay();
    if (it == s.ads.end()) return;
    Ad& ad = it->second;
    ad.state = AdState::Used;
    const AdsNetwork::AdId id = it->first;
    // Called once, either before or after `closed` is queued, so the option only moves the reward
    // reports. Their number comes from EarnedReports: 2 raises the callback twice, and 0 gives no
    // reward even after a full watch.
    auto earned = [&] {
        if (!watchedToEnd || !IsRewarded(ad.format)) return;
        for (int i = 0; i < EarnedReports(ad.format); ++i) {
            Record("earned", id, ad.format);
            Raise(ad.callbacks.earned);
        }
    };
    if (!EarnedAfterClose(ad.format)) earned();
    Record("closed", id, ad.format, {{"watched", watchedToEnd ? "true" : "false"}});
    Raise(ad.callbacks.closed);
    if (EarnedAfterClose(ad.format)) earned();
}

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::RewardedVideo: return "rewarded video";
        case AdFormat::RewardedInterstitial: return "rewarded interstitial";
        case AdFormat::AppOpen: return "app open";
    }
    return "ad";
}

AdsNetworkOptions& AdsNetwork::Options() { return S().options; }

void AdsNetwork::Initialize(Sink sink, std::function<void()> done) {
    State& s = S();
    s.sink = std::move(sink);
    s.initialised = true;
    // `done` goes through the same queue as ad events, so it arrives with the next Tick and not
    // inside this call.
    Raise(std::move(done));
}

bool AdsNetwork::Initialized() { return S().initialised; }

AdsNetwork::AdId AdsNetwork::Load(AdFormat format, const std::string& unitId, AdCallbacks callbacks) {
    State& s = S();
    AdId id = s.nextId++;
    Ad& ad = s.ads[id] = Ad{format, unitId, std::move(callbacks)};
    Record("load", id, format, {{"unit_id", unitId}});
    StartLoading(id, ad);
    return id;
}

// Keeps the id and the callbacks. An ad that is still loading starts its wait again, while one on
// screen is left alone.
void AdsNetwork::Reload(AdId id) {
    auto it = S().ads.find(id);
    if (it == S().ads.end() || it->second.state == AdState::Showing) return;
    Record("reload", id, it->second.format);
    StartLoading(id, it->second);
}

bool AdsNetwork::IsLoaded(AdId id) {
    auto it = S().ads.find(id);
    return it != S().ads.end() && it->second.state == AdState::Loaded;
}

void AdsNetwork::Show(AdId id) {
    State& s = S();
    auto it = s.ads.find(id);
    if (it == s.ads.end()) return;
    Ad& ad = it->second;
    Record("show", id, ad.format);
    if (ad.format == AdFormat::Banner) {
        // A banner that is not loaded is passed over without a showFailed callback, unlike a
        // full-screen ad.
        if (ad.state != AdState::Loaded) return;
        // Showing the banner that is already up is not counted as another show.
        if (s.bannerShown != id) ++s.shows[static_cast<int>(ad.format)];
        s.bannerShown = id;
        ShowBannerStrip();
        return;
    }
    // A refused show leaves the ad's state as it was, so a Loaded ad can be tried again once the
    // screen is free.
    if (ad.state != AdState::Loaded || s.screen || ShowFails(ad.format)) {
        const std::string why = s.screen ? "another ad is on screen"
                                : ad.state != AdState::Loaded ? "ad not ready" : "the ad could not be shown";
        Record("show_failed", id, ad.format, {{"error", why}});
        // This wrapper is never empty itself, so Raise cannot filter out a missing callback and
        // the test has to be inside. Both values are captured by copy because the call happens
        // later, in Flush.
        Raise([cb = ad.callbacks.showFailed, why] {
            if (cb) cb(why);
        });
        return;
    }
    ad.state = AdState::Showing;
    ++s.shows[static_cast<int>(ad.format)];
    s.screen = Screen{id};
    ShowOverlay(ad);
    Record("opened", id, ad.format);
    Raise(ad.callbacks.opened);
}

void AdsNetwork::Hide(AdId id) {
    State& s = S();
    // Destroy calls this for full-screen ads and hidden banners as well; an id that does not match
    // the visible banner ends here.
    if (s.bannerShown != id) return;
    Record("hide", id, AdFormat::Banner);
    s.bannerShown = 0;
    HideBannerStrip();
}

void AdsNetwork::Destroy(AdId id) {
    State& s = S();
    if (s.screen && s.screen->id == id) return;  // an ad on screen ends first
    Hide(id);
    // Callbacks already queued are copies, so they still run after the ad is erased.
    s.ads.erase(id);
}

bool AdsNetwork::BannerVisible() { return S().bannerShown != 0; }

void AdsNetwork::Tick(float seconds) {
    State& s = S();
    for (auto& [id, ad] : s.ads) {
        if (ad.state != AdState::Loading) continue;
        ad.loadLeft -= seconds;
        // With a load time of 0.5 s and ticks of 0.2 s, 0.3 and then 0.1 are left, and the third
        // tick ends the load. A load time of 0 ends at the next tick, never inside Load.
        if (ad.loadLeft > 0) continue;
        const bool fills = s.options.enabled && Fills(ad.format) && !ScriptOf(ad.format).loadError;
        ad.state = fills ? AdState::Loaded : AdState::Failed;
        if (fills) {
            Record("loaded", id, ad.format);
            Raise(ad.callbacks.loaded);
        } else {
            const std::string why = !s.options.enabled         ? "ads are switched off"
                                    : ScriptOf(ad.format).loadError ? "load error"
                                                                    : "no fill";
            Record("load_failed", id, ad.format, {{"error", why}});
            Raise([cb = ad.callbacks.loadFailed, why] {
                if (cb) cb(why);
            });
        }
    }
    if (s.screen) {
        s.screen->played += seconds;
        float left = s.options.watchSeconds - s.screen->played;
        // Rounded up, so 2.7 seconds left reads \"3 s\" and the text is empty only when the time
        // is over.
        if (s.countdown) s.countdown->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) + " s" : "";
        // EndScreen clears s.screen, so nothing after this line may use it.
        if (left <= 0) EndScreen(true);
    }
    // Comes last so that everything raised in this tick, and by calls since the previous one, goes
    // out together.
    Flush();
}

std::optional<AdsNetwork::AdId> AdsNetwork::Showing() {
    if (!S().screen) return std::nullopt;
    return S().screen->id;
}

std::optional<AdFormat> AdsNetwork::ShowingFormat() {
    auto id = Showing();
    if (!id) return std::nullopt;
    auto it = S().ads.find(*id);
    if (it == S().ads.end()) return std::nullopt;
    return it->second.format;
}

// Closing before watchSeconds are played gives no reward. The callbacks are only queued here and
// go out with the next Tick.
void AdsNetwork::CloseShowing() {
    State& s = S();
    if (!s.screen) return;
    EndScreen(s.screen->played >= s.options.watchSeconds);
}

void AdsNetwork::SetAppVolume(float volume) { S().volume = volume; }
void AdsNetwork::SetAppMuted(bool muted) { S().muted = muted; }
float AdsNetwork::AppVolume() { return S().volume; }
bool AdsNetwork::AppMuted() { return S().muted; }

int AdsNetwork::LoadRequests(AdFormat format) { return S().loads[static_cast<int>(format)]; }
int AdsNetwork::Shows(AdFormat format) { return S().shows[static_cast<int>(format)]; }

// The placeholders go first, because the reset drops the references needed to destroy them.
// Options, counters, the sink and callbacks still queued are lost as well, and ids start again at
// 1.
void AdsNetwork::Reset() {
    HideOverlay();
    HideBannerStrip();
    S() = State{};
}
