// The desktop stand-in for the phone's ads network. Ads "load" after a short time, a full-screen ad
// is an overlay with a close button that also closes itself when its time is up (so headless runs
// go on), and a rewarded ad pays only when it was watched to the end. Like the phone SDK it reports
// through callbacks raised on a thread of its own: each one is handed to the sink given at start,
// which must carry it to the main thread. Nothing leaves the machine.
#pragma once

#include <functional>
#include <optional>
#include <string>

enum class AdFormat { Banner, Interstitial, RewardedVideo, RewardedInterstitial, AppOpen };
inline constexpr int kAdFormatCount = 5;
const char* AdFormatName(AdFormat format);

struct AdCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string&)> loadFailed;
    std::function<void()> opened;
    std::function<void()> earned;
    std::function<void()> closed;
    std::function<void(const std::string&)> showFailed;
};

// What one format does when the stand-in is scripted (the sdk_config file); unset fields follow the
// options below.
struct AdFormatScript {
    std::optional<bool> fill;
    bool loadError = false;  // a load fails with an error rather than no fill
    std::optional<bool> showFails;
    std::optional<int> earnedReports;  // 0: never pays, 2: pays twice
    std::optional<bool> earnedAfterClose;
};

struct AdsNetworkOptions {
    bool enabled = true;        // off: every load fails, so no ad ever shows
    float loadSeconds = 1.0f;
    float watchSeconds = 5.0f;  // a full-screen ad's length; it closes itself at the end
    bool fill[kAdFormatCount] = {true, true, true, true, true};  // a load of that format succeeds
    bool showFails = false;     // a show reports a failure instead of opening
    // Quirks real networks have, for tests: the reward reported more than once, or after the close.
    int earnedReports = 1;
    bool earnedAfterClose = false;
    bool visible = true;        // draw the placeholders (tests switch them off)
    AdFormatScript script[kAdFormatCount];
};

class AdsNetwork {
public:
    using AdId = int;
    using Sink = std::function<void(std::function<void()>)>;

    static AdsNetworkOptions& Options();

    // `done` is raised through the sink once initialised.
    static void Initialize(Sink sink, std::function<void()> done);
    static bool Initialized();

    // A new ad object that starts loading at once; its callbacks go through the sink.
    static AdId Load(AdFormat format, const std::string& unitId, AdCallbacks callbacks);
    // Loads the same object again (the rewarded video is reloaded in place).
    static void Reload(AdId id);
    static bool IsLoaded(AdId id);
    // Full-screen formats open, play, and close; a banner becomes visible. Not loaded: show failed.
    static void Show(AdId id);
    static void Hide(AdId id);  // banners only
    static void Destroy(AdId id);
    static bool BannerVisible();

    // Advances loads and the ad on screen; the hub calls it every frame with real seconds.
    static void Tick(float seconds);
    static std::optional<AdId> Showing();
    static std::optional<AdFormat> ShowingFormat();
    // The overlay's close button: a rewarded ad closed before its end pays nothing.
    static void CloseShowing();

    static void SetAppVolume(float volume);
    static void SetAppMuted(bool muted);
    static float AppVolume();
    static bool AppMuted();

    // Load requests and full-screen opens (banners: shows) so far per format, for tests.
    static int LoadRequests(AdFormat format);
    static int Shows(AdFormat format);
    static void Reset();
};
