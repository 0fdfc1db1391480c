// The desktop stand-in for the Facebook SDK: init, login with read permissions, log-out, the access
// token and graph GET queries. Answers come back on the main thread a few frames after the call,
// as the phone SDK's dispatch delivers them. Who is logged in and how each call answers is scripted
// by the "facebook" section of the `sdk_config` file (FacebookScript); every call and answer is a
// line in <data-dir>/sdk/facebook.jsonl. A login is remembered across runs in <data-dir>/sdk/.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Texture;

// What the "facebook" section of the `sdk_config` file (setting "sdk_config", env
// SWEETGRID_SDK_CONFIG) says the stand-in does. Missing members keep these defaults.
struct FacebookScript {
    std::string id = "100000000000001";
    std::string name = "Sam Player";
    std::string firstName = "Sam";
    bool rememberedLogin = false;  // start logged in, as after a login in an earlier run
    enum class Init { Completes, Fails, Never } init = Init::Completes;
    // Answers of successive logins: "ok", "cancelled", "cancelled_with_token", "different_user",
    // "empty". When they run out every further login is "ok".
    std::deque<std::string> logins;
    std::string nameAnswer = "ok";     // "ok", "error", "empty"
    std::string pictureAnswer = "ok";  // "ok", "error", "no_texture"
    int delayFrames = 3;

    // The section from a parsed config document; defaults where it says nothing. Unknown answers
    // are logged and read as "ok".
    static FacebookScript FromConfigText(std::string_view text);
    // The section of the file the setting names; defaults when there is none or it is unreadable.
    static FacebookScript FromSettings();
};

struct FbResult {
    bool cancelled = false;
    std::string rawText;
    std::string error;
    std::shared_ptr<Texture> texture;
};

class FacebookSdk {
public:
    using ResultCallback = std::function<void(const FbResult&)>;

    static void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity);
    static bool IsInitialized();
    static bool IsLoggedIn();
    static void LogInWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback callback);
    static void LogOut();
    static void ActivateApp();
    // The current access token's user id; nothing when there is no token.
    static std::optional<std::string> AccessTokenUserId();
    // Graph GET: "/me?fields=...", "/me/friends?...", "/<id>/picture?...".
    static void API(const std::string& query, ResultCallback callback);

    // Delivers due answers once per frame; called again after an engine reset.
    static void AttachToEngine();
    // Runs every due answer now (the frame hook calls this).
    static void Pump();
    static int Pending();

    // Loads the script from the settings (done on the first call when nothing was set).
    static void UseScript(FacebookScript script);
    static const FacebookScript& Script();
    // Forgets the session, the script and every pending answer (tests, and a new run).
    static void Reset();

    // The 128 x 128 profile picture the stand-in serves for a user id, as PNG bytes.
    static std::vector<unsigned char> PicturePng(std::string_view userId);
};
