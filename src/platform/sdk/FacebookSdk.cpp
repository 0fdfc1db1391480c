/*
 * Answers the game's Facebook calls from a script, with no network behind it. Init, login and
 * graph calls log themselves and queue a closure through Later; Pump, hooked in before the update,
 * counts the frames down and runs what is due, so callbacks never fire inside the call that asked
 * for them. The token is the login state: it is set by a login answer or restored from the session
 * file once Init completes, and graph answers about the user depend on it. Without AttachToEngine
 * or direct Pump calls, queued answers stay pending.
 */
#include "platform/sdk/FacebookSdk.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/core/Engine.h"
#include "platform/render/Texture.h"
#include "platform/sdk/SdkLog.h"
#include "platform/sys/Files.h"
#include "platform/sys/Json.h"
#include "platform/sys/Log.h"
#include "platform/sys/Settings.h"

namespace {

constexpr const char* kService = "facebook";
constexpr const char* kDifferentUser = "User logged in as different Facebook user.";

struct Due {
    // Pumps still to wait; due once below zero. A delay of 0 runs in the next Pump (0 to -1), a
    // delay of 2 in the third (1, 0, -1).
    int frames;
    std::function<void()> run;
};

struct State {
    // Empty until first needed; ActiveScript then reads the settings once and keeps the result
    // until Reset or UseScript.
    std::optional<FacebookScript> script;
    bool initialised = false;
    std::optional<std::string> token;  // the logged-in user's id
    std::deque<Due> due;
    // 0 means no hook is attached yet.
    Engine::HookId hook = 0;
};

State& S() {
    static State s;
    return s;
}

// The reference is writable because each login takes its answer off the script's list.
FacebookScript& ActiveScript() {
    State& s = S();
    if (!s.script) s.script = FacebookScript::FromSettings();
    return *s.script;
}

std::filesystem::path SessionFile() { return Files::DataFolder() / "sdk" / "facebook_session.json"; }

// The phone SDK keeps its token between runs; here a small file does.
void StoreSession() {
    State& s = S();
    if (s.token) {
        Files::CreateFolder(SessionFile().parent_path());
        Files::WriteAtomic(SessionFile(), Json::Dump(Json::json{{"user_id", *s.token}}));
    } else {
        // With no token the file must go, or the next Init would log the old user in again.
        Files::Delete(SessionFile());
    }
}

void LoadSession() {
    State& s = S();
    s.token.reset();
    // The script's remembered login is only a fallback: a session file with a non-empty id, read
    // next, overrides it. A missing or unparsable file leaves it in place.
    if (ActiveScript().rememberedLogin) s.token = ActiveScript().id;
    if (std::optional<std::string> text = Files::ReadAll(SessionFile())) {
        if (std::optional<Json::json> doc = Json::Parse(*text)) {
            std::string id = Json::GetString(*doc, "user_id");
            if (!id.empty()) s.token = id;
        }
    }
}

// FromConfigText clamps its delay, but a script given to UseScript has not been through that, so
// negative values are cut to 0 here.
void Later(std::function<void()> run) { S().due.push_back({std::max(0, ActiveScript().delayFrames), std::move(run)}); }

std::string KnownAnswer(const std::string& answer, std::initializer_list<const char*> known, const char* what) {
    for (const char* k : known)
        if (answer == k) return answer;
    Log::Warning(std::string("Facebook script: unknown ") + what + " answer \"" + answer + "\", read as \"ok\"");
    return "ok";
}

// The fields a "/me?fields=a,b" query asks for.
std::vector<std::string> FieldsOf(std::string_view query) {
    // Example: "/me?fields=id,picture.width(128)&x=1" gives "id" and "picture". The text is cut at
    // "&", split at commas, and each part loses what follows its first dot. A query without
    // "fields=" gives an empty list.
    std::vector<std::string> out;
    auto at = query.find("fields=");
    if (at == std::string_view::npos) return out;
    std::string_view rest = query.substr(at + 7);
    rest = rest.substr(0, rest.find('&'));
    while (!rest.empty()) {
        auto comma = rest.find(',');
        std::string_view f = rest.substr(0, comma);
        out.emplace_back(f.substr(0, f.find('.')));
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    return out;
}

FbResult MeAnswer(std::string_view query) {
    const FacebookScript& sc = ActiveScript();
    FbResult r;
    // Checked before the scripted answers, so a logged-out user gets the token error whatever the
    // script says.
    if (!S().token) {
        r.error = "An active access token must be used to query information about the current user.";
        return r;
    }
    if (sc.nameAnswer == "error") {
        r.error = "Scripted graph error";
        return r;
    }
    // Neither text nor error: the caller sees a request that succeeded with nothing in it.
    if (sc.nameAnswer == "empty") return r;
    Json::json doc = Json::json::object();
    // Only requested fields are filled in, and unknown ones are skipped silently. A query naming
    // no fields therefore yields an empty object, not an error.
    for (const std::string& f : FieldsOf(query)) {
        if (f == "id") doc["id"] = *S().token;
        if (f == "name") doc["name"] = sc.name;
        if (f == "first_name") doc["first_name"] = sc.firstName;
        if (f == "picture")
            doc["picture"] = {{"data", {{"height", 128}, {"width", 128}, {"is_silhouette", false}}}};
    }
    r.rawText = Json::Dump(doc);
    return r;
}

FbResult PictureAnswer(std::string_view query) {
    FbResult r;
    const std::string& answer = ActiveScript().pictureAnswer;
    if (answer == "error") {
        r.error = "Scripted picture error";
        return r;
    }
    // Success without a picture: error stays empty too, so callers have to test the texture
    // itself.
    if (answer == "no_texture") return r;
    // Takes the text between the first two slashes: in "/123/picture" the second slash is at 4, so
    // 3 characters from position 1 give "123". API has already checked the leading slash.
    std::string_view id = query.substr(1, query.find('/', 1) - 1);
    std::vector<unsigned char> png = FacebookSdk::PicturePng(id);
    // Decoded as any downloaded picture is.
    r.texture = Texture::LoadImage(std::span<const std::uint8_t>(png.data(), png.size()), "Facebook picture");
    if (!r.texture) r.error = "Picture could not be decoded";
    return r;
}

}  // namespace

// --- Script ---------------------------------------------------------------------------------

FacebookScript FacebookScript::FromConfigText(std::string_view text) {
    // Starts from the defaults, and each key read below falls back to its default, so a partial,
    // missing or unparsable "facebook" section is still a usable script.
    FacebookScript sc;
    std::optional<Json::json> doc = Json::Parse(text);
    const Json::json* fb = doc ? Json::Member(*doc, "facebook") : nullptr;
    if (!fb || !fb->is_object()) return sc;
    if (const Json::json* who = Json::Member(*fb, "identity"); who && who->is_object()) {
        sc.id = Json::GetString(*who, "id", sc.id);
        sc.name = Json::GetString(*who, "name", sc.name);
        sc.firstName = Json::GetString(*who, "first_name", sc.firstName);
    }
    sc.rememberedLogin = Json::GetBool(*fb, "remembered_login", sc.rememberedLogin);
    std::string init = Json::GetString(*fb, "init", "completes");
    // Unlike the other answers, an unknown init text is taken as "completes" without a warning.
    sc.init = init == "never" ? Init::Never : init == "fails" ? Init::Fails : Init::Completes;
    if (const Json::json* logins = Json::Member(*fb, "logins"); logins && logins->is_array())
        for (const Json::json& l : *logins)
            sc.logins.push_back(KnownAnswer(Json::AsString(l).value_or(""),
                                            {"ok", "cancelled", "cancelled_with_token", "different_user", "empty"},
                                            "login"));
    sc.nameAnswer = KnownAnswer(Json::GetString(*fb, "name_answer", "ok"), {"ok", "error", "empty"}, "name");
    sc.pictureAnswer =
        KnownAnswer(Json::GetString(*fb, "picture_answer", "ok"), {"ok", "error", "no_texture"}, "picture");
    // Bounds the wait to 600 frames, so a mistyped value can not hold answers back almost forever.
    sc.delayFrames = std::clamp(Json::GetInt(*fb, "delay_frames", sc.delayFrames), 0, 600);
    return sc;
}

FacebookScript FacebookScript::FromSettings() {
    std::string path = Settings::GetString("sdk_config");
    // No path set is the normal case and stays quiet; only a path that can not be read is worth a
    // warning.
    if (path.empty()) return {};
    std::optional<std::string> text = Files::ReadAll(path);
    if (!text) {
        Log::Warning("Can not read the sdk_config file " + path + "; Facebook keeps its defaults");
        return {};
    }
    return FromConfigText(*text);
}

// --- SDK calls ------------------------------------------------------------------------------

void FacebookSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    (void)onHideUnity;  // the desktop never hides the game for a Facebook dialog
    SdkLog::Write(kService, "init");
    FacebookScript::Init mode = ActiveScript().init;
    // Nothing is queued, so the callback is dropped and a caller waiting for it needs a timeout of
    // its own.
    if (mode == FacebookScript::Init::Never) return;
    Later([mode, done = std::move(onInitComplete)] {
        // The mode was captured at the call, so a script swapped in during the delay does not
        // change it. On "fails" the flag is left alone but done still runs: callers must ask
        // IsInitialized rather than trust the callback.
        if (mode == FacebookScript::Init::Completes) {
            S().initialised = true;
            LoadSession();
        }
        SdkLog::Write(kService, "init_complete", {{"initialized", S().initialised ? "true" : "false"}});
        if (done) done();
    });
}

bool FacebookSdk::IsInitialized() { return S().initialised; }

// A token alone is not enough: a login answered before Init completes sets one, yet this stays
// false until then.
bool FacebookSdk::IsLoggedIn() { return S().initialised && S().token.has_value(); }

void FacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback callback) {
    std::string joined;
    for (const std::string& p : permissions) joined += (joined.empty() ? "" : ",") + p;
    SdkLog::Write(kService, "login", {{"permissions", joined}});
    FacebookScript& sc = ActiveScript();
    std::string answer = "ok";
    // The answer is taken at the call, not at delivery, so two logins in one frame get successive
    // entries. With only "cancelled" listed, the first login is cancelled and later ones get "ok".
    if (!sc.logins.empty()) {
        answer = sc.logins.front();
        sc.logins.pop_front();
    }
    Later([answer, cb = std::move(callback)] {
        State& s = S();
        FbResult r;
        // "cancelled_with_token" logs the user in yet reports a cancel. The other answers leave an
        // earlier token as it was, so a cancelled second login does not log out.
        if (answer == "ok" || answer == "cancelled_with_token") s.token = ActiveScript().id;
        if (answer == "ok") {
            r.rawText = Json::Dump(Json::json{{"access_token", "stand-in-token"}, {"user_id", *s.token}});
        } else if (answer == "cancelled" || answer == "cancelled_with_token") {
            // "empty" matches no branch here: the callback gets no text, no error and no cancel
            // flag.
            r.cancelled = true;
        } else if (answer == "different_user") {
            r.error = kDifferentUser;
        }
        // Stored before the callback, so the session file already agrees with the token when the
        // game reacts.
        StoreSession();
        SdkLog::Write(kService, "login_result",
                      {{"answer", answer}, {"cancelled", r.cancelled ? "true" : "false"}, {"token", s.token ? "true" : "false"}});
        if (cb) cb(r);
    });
}

void FacebookSdk::LogOut() {
    SdkLog::Write(kService, "logout");
    // Takes effect at once, while logins wait in the queue: a login still pending at this point
    // sets the token again when it is delivered.
    S().token.reset();
    StoreSession();
}

void FacebookSdk::ActivateApp() { SdkLog::Write(kService, "activate_app"); }

std::optional<std::string> FacebookSdk::AccessTokenUserId() { return S().token; }

void FacebookSdk::API(const std::string& query, ResultCallback callback) {
    SdkLog::Write(kService, "graph_get", {{"query", query}});
    Later([query, cb = std::move(callback)] {
        FbResult r;
        // Has to come before the "/me" test, which is also a prefix match and would take friends
        // queries as well.
        if (query.rfind("/me/friends", 0) == 0) {
            if (S().token)
                r.rawText = R"({"data":[],"summary":{"total_count":0}})";
            else
                r.error = "An active access token must be used to query information about the current user.";
        } else if (query.rfind("/me", 0) == 0) {
            r = MeAnswer(query);
        } else if (query.find("/picture") != std::string::npos && query.size() > 1 && query[0] == '/') {
            r = PictureAnswer(query);
        } else {
            r.error = "Unknown graph path " + query;
        }
        SdkLog::Write(kService, "graph_result",
                      {{"query", query}, {"error", r.error}, {"texture", r.texture ? "true" : "false"}});
        if (cb) cb(r);
    });
}

// --- Delivery -------------------------------------------------------------------------------

void FacebookSdk::AttachToEngine() {
    State& s = S();
    // Attaching twice would otherwise run Pump twice a frame and halve the delays.
    if (s.hook != 0) Engine::RemoveHook(s.hook);
    s.hook = Engine::AddHook(Phase::BeforeUpdate, &FacebookSdk::Pump);
}

void FacebookSdk::Pump() {
    State& s = S();
    for (Due& d : s.due) --d.frames;
    // An answer's handler may call again: what it adds waits for its own frames.
    std::vector<std::function<void()>> now;
    // Stops at the first entry still waiting, so answers keep the order of their calls even when a
    // newer script gave a later one a shorter delay.
    while (!s.due.empty() && s.due.front().frames < 0) {
        now.push_back(std::move(s.due.front().run));
        s.due.pop_front();
    }
    // These have already left the queue: Pending no longer counts them, and a handler that calls
    // Reset does not stop the rest of this batch.
    for (auto& run : now) run();
}

int FacebookSdk::Pending() { return static_cast<int>(S().due.size()); }

// Answers already queued read the identity and graph answers at delivery, so they follow the new
// script; login answers already taken do not change.
void FacebookSdk::UseScript(FacebookScript script) { S().script = std::move(script); }

const FacebookScript& FacebookSdk::Script() { return ActiveScript(); }

// Queued callbacks are dropped without being called. The session file and the engine hook stay, so
// the next completed Init can restore the same user.
void FacebookSdk::Reset() {
    State& s = S();
    s.script.reset();
    s.initialised = false;
    s.token.reset();
    s.due.clear();
}

// --- The served picture ---------------------------------------------------------------------

// A plain silhouette on a colour of the user's own, so two identities tell apart on screen.
std::vector<unsigned char> FacebookSdk::PicturePng(std::string_view userId) {
    constexpr int kSize = 128;
    std::uint32_t h = 2166136261u;
    // An FNV-1a hash: the same id gives the same colour in every run. The cast keeps bytes above
    // 127 from being sign-extended where char is signed, which would change the result between
    // platforms.
    for (char c : userId) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    float hue = static_cast<float>(h % 360) / 60.0f;
    // Turns a hue in 0 to 6 into one channel between 0.30 and 0.75. For hue 0, n = 5 gives 0.75
    // while n = 3 and n = 1 give 0.30, a muted red.
    auto channel = [&](float n) {
        float k = std::fmod(n + hue, 6.0f);
        return 0.75f - 0.45f * std::max(0.0f, std::min({k, 4.0f - k, 1.0f}));
    };
    Color back{channel(5), channel(3), channel(1), 1};
    Texture t(kSize, kSize, back);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            // Distance to the edge of a circle of radius 24, negative inside.
            float head = std::hypot(fx - 64, fy - 50) - 24;
            // A circle of radius 34 stretched 1.5 times sideways and centred on the bottom edge,
            // so its upper half shows as shoulders up to 51 pixels either side.
            float body = std::hypot((fx - 64) / 1.5f, fy - 128) - 34;
            float d = std::min(head, body);
            // Softens the outline over about one pixel: d = 0 gives half cover, -0.5 or less full
            // cover, 0.5 or more none.
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0) continue;
            Color c = back;
            c.r += (0.97f - c.r) * cover;
            c.g += (0.97f - c.g) * cover;
            c.b += (0.98f - c.b) * cover;
            t.SetPixel(x, y, c);
        }
    std::vector<std::uint8_t> rgba = t.ToRGBA();
    // The memory stream can not grow, so the buffer takes the raw pixels, 65536 bytes, plus 4096
    // for what PNG adds around them.
    std::vector<unsigned char> out(static_cast<std::size_t>(kSize) * kSize * 4 + 4096);
    // The surface borrows rgba's memory instead of copying it, so rgba must live until the surface
    // is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), kSize, kSize, 32, kSize * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* rw = surface ? SDL_RWFromMem(out.data(), static_cast<int>(out.size())) : nullptr;
    // The last argument 0 leaves the stream open, because its position is read below as the length
    // of the PNG. On failure the result is an empty vector.
    if (!rw || IMG_SavePNG_RW(surface, rw, 0) != 0) {
        Log::Error(std::string("Facebook stand-in can not draw its picture: ") + SDL_GetError());
        out.clear();
    } else {
        out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    }
    if (rw) SDL_RWclose(rw);
    if (surface) SDL_FreeSurface(surface);
    return out;
}
