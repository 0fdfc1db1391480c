/*
 * Runs the Facebook session for the game and copies its results into the player record.
 * FacebookController starts the SDK once, logs in, then asks for name and picture in two separate
 * requests whose answers fill its own fields, the record and the events. LoginFB goes its own way
 * from button to profile answer and also keeps id and name in the preferences. Both reach the
 * record through the client hub, which may be absent, so each use checks for it. Answers arrive
 * through callbacks that test their component handle before using it.
 */
#include "online/FacebookController.h"

#include "data/PlayerUserInfor.h"
#include "online/ClientGameController.h"
#include "online/ServerGameController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/sdk/FacebookSdk.h"
#include "platform/sys/Json.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"
#include "screens/AudioManager.h"

Ref<FacebookController> FacebookController::Instance;
Event<> FacebookController::ActChangeFbStatusLogin;
Event<> FacebookController::ActUpdateUserName;
Event<> FacebookController::ActUpdateUserAvatar;

std::string LoginFB::userID;
std::string LoginFB::userName;

namespace {

constexpr int kPictureSize = 128;

// Null while there is no hub or the hub has no player record; callers must check.
PlayerUserInfor* Me() {
    return ClientGameController::Instance ? ClientGameController::Instance->pMe.get() : nullptr;
}

// The graph query of a user's square picture: no type and no redirect, so the answer is the picture.
std::string PictureQuery(const std::string& userID) {
    return "/" + userID + "/picture?g&width=" + std::to_string(kPictureSize) + "&height=" + std::to_string(kPictureSize);
}

// The callback runs only when a texture arrived. On an error or an answer without a texture it is
// never called, so a caller must not wait for it to learn of a failure.
void LoadPicture(const std::string& userID, FacebookController::PictureCallback callback, bool logNoTexture) {
    FacebookSdk::API(PictureQuery(userID), [userID, logNoTexture, cb = std::move(callback)](const FbResult& r) {
        if (!r.error.empty()) {
            Log::Error(r.error + ": for friend " + userID);
            return;
        }
        if (!r.texture) {
            if (logNoTexture) Log::Info("LoadFriendImg: No Texture returned");
            return;
        }
        if (cb) cb(Sprite::Create(r.texture, 100, 0.5f, 0.5f));
    });
}

void ClickSound() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}

}  // namespace

// --- FacebookController ---------------------------------------------------------------------

void FacebookController::Awake() {
    // The first instance stays. A later one, such as the copy in a scene loaded again, destroys
    // its own object and leaves Instance as it is.
    if (Instance) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
    FacebookSdk::AttachToEngine();
}

void FacebookController::Start() {
    // Only the instance registered in Awake may start the SDK; a duplicate stops here.
    if (Instance.get() != this) return;
    InitFacebook();
}

void FacebookController::bIsLoginSucess(bool value) {
    // Setting the same value again raises no event, so listeners hear of real changes only.
    if (m_bIsLoginSucess == value) return;
    m_bIsLoginSucess = value;
    ActChangeFbStatusLogin.Raise();
}

// With the SDK already up, this starts a login at once and runs the callback without waiting for
// the login's answer. Otherwise the callback is handed on to OnInitComplete.
void FacebookController::InitFacebook(std::function<void()> callback) {
    if (FacebookSdk::IsInitialized()) {
        bIsLoginSucess(true);
        LoginWithReadPermission();
        if (callback) callback();
        FacebookSdk::ActivateApp();
        return;
    }
    Ref<FacebookController> self(this);
    FacebookSdk::Init(
        [self, callback = std::move(callback)] {
            if (self) self->OnInitComplete(callback);
        },
        [self](bool shown) {
            if (self) self->OnHideUnity(shown);
        });
}

// If the SDK did not come up, the callback is dropped, and with it a login that was waiting for
// the init.
void FacebookController::OnInitComplete(std::function<void()> callback) {
    if (!FacebookSdk::IsInitialized()) return;
    PlayerUserInfor* me = Me();
    bool recordLoggedIn = me && me->bIsLoginFacebook;
    // Both the SDK session and the saved record must say logged in before name and picture are
    // fetched. If only the record says so, the flag is left as it is.
    if (FacebookSdk::IsLoggedIn() && recordLoggedIn) {
        SuccessLogin_GetFbInfor();
    } else if (!recordLoggedIn) {
        m_bIsLoginSucess = false;  // silently: nothing was shown as logged in yet
    }
    if (callback) callback();
    FacebookSdk::ActivateApp();
}

void FacebookController::LoginWithReadPermission(std::function<void(bool)> callback) { Login(std::move(callback), false); }

// Before the SDK is ready, the login is queued as the init callback. That callback runs only once
// the SDK is initialized, so the second call takes the first branch and cannot go round again.
// `retried` is carried along so that the detour does not grant another retry.
void FacebookController::Login(std::function<void(bool)> callback, bool retried) {
    Ref<FacebookController> self(this);
    if (FacebookSdk::IsInitialized()) {
        FacebookSdk::LogInWithReadPermissions({}, [self, callback, retried](const FbResult& r) {
            if (self) self->FacebookLoginCallback(r, callback, retried);
        });
        return;
    }
    InitFacebook([self, callback, retried] {
        if (self) self->Login(callback, retried);
    });
}

// Calls back with true after a normal login, and with false when the login gave no result but an
// access token is still there. After a final refusal, or with no token at all, the callback is not
// called.
void FacebookController::FacebookLoginCallback(const FbResult& result, std::function<void(bool)> callback,
                                               bool retried) {
    if (!result.cancelled && !result.rawText.empty()) {
        SuccessLogin_GetFbInfor();
        if (callback) callback(true);
        return;
    }
    if (result.error.find("logged in as different Facebook user") != std::string::npos) {
        // Once only: an SDK that keeps giving this answer must not loop the login for ever.
        if (retried) {
            Log::Warning("Facebook login refused again for a different user; giving up");
            return;
        }
        // The session of the other user has to end before the retry, or the SDK would meet the
        // same mismatch again.
        FacebookSdk::LogOut();
        Login(std::move(callback), true);
        return;
    }
    if (!FacebookSdk::AccessTokenUserId()) return;
    SuccessLogin_GetFbInfor();
    if (callback) callback(false);
}

// The picture and the name are independent requests and may be answered in either order. The login
// flag is set without waiting for them, so a listener of ActChangeFbStatusLogin must not expect
// the name or picture yet; the other two events announce those.
void FacebookController::SuccessLogin_GetFbInfor() {
    Ref<FacebookController> self(this);
    LoadImgFromID(FacebookSdk::AccessTokenUserId().value_or(""), [self](std::shared_ptr<Sprite> picture) {
        if (self) self->ProfilePhotoCallback(std::move(picture));
    });
    FacebookSdk::API("/me?fields=id,name", [self](const FbResult& r) {
        if (self) self->HandleResult_Login(r);
    });
    bIsLoginSucess(true);
}

void FacebookController::HandleResult_Login(const FbResult& result) {
    // A failed or empty answer leaves the earlier name and id in place and raises no event.
    if (!result.error.empty() || result.rawText.empty()) return;
    std::optional<Json::json> doc = Json::Parse(result.rawText);
    if (!doc || !doc->is_object()) {
        Log::Warning("Facebook name answer is no JSON object; ignored");
        return;
    }
    strFbUserName = Json::GetString(*doc, "name");
    // The id comes from the access token, not from the answer's "id" member.
    strFbUserID = FacebookSdk::AccessTokenUserId().value_or("");
    if (PlayerUserInfor* me = Me()) {
        // The name goes in first because the id setter can send to the server when the login state
        // changes.
        me->strName = strFbUserName;
        me->strId_Fb(strFbUserID);
    }
    ActUpdateUserName.Raise();
}

void FacebookController::ProfilePhotoCallback(std::shared_ptr<Sprite> picture) {
    // The controller and the record share one sprite.
    spriteFbAvatar = picture;
    if (PlayerUserInfor* me = Me()) me->spriteAvata = picture;
    ActUpdateUserAvatar.Raise();
}

// The id, the name and the picture are cleared before the three events below, so their listeners
// read the logged-out state. The record's strName is not reset here.
void FacebookController::SuccessLogout_ClearData() {
    FacebookSdk::LogOut();
    if (PlayerUserInfor* me = Me()) me->strId_Fb("");
    if (ClientGameController::Instance) ClientGameController::Instance->SET_AvatarFor_Me();
    strFbUserName.clear();
    strFbUserID.clear();
    spriteFbAvatar.reset();
    bIsLoginSucess(false);
    ActUpdateUserAvatar.Raise();
    ActUpdateUserName.Raise();
}

// Ends the SDK session only: the flag, the cached name and picture and the player record stay, and
// no event is raised. SuccessLogout_ClearData does the full clean-up.
void FacebookController::Logout() { FacebookSdk::LogOut(); }

bool FacebookController::IsLoggedIn() const { return FacebookSdk::IsLoggedIn(); }

void FacebookController::LoadImgFromID(const std::string& userID, PictureCallback callback) {
    LoadPicture(userID, std::move(callback), false);
}

void FBGraph::LoadImgFromID(const std::string& userID, FacebookController::PictureCallback callback) {
    LoadPicture(userID, std::move(callback), true);
}

// --- LoginFB --------------------------------------------------------------------------------

void LoginFB::Awake() {
    // Runs once per set of preferences: "firstCoins" marks that "coins" has been given its start
    // value, so later launches keep the stored amount.
    if (Prefs::GetInt("firstCoins", 0) == 0) {
        Prefs::SetInt("coins", 0);
        Prefs::SetInt("firstCoins", 1);
        Prefs::Save();
    }
    (void)Prefs::GetInt("loginfb", 0);
    FacebookSdk::AttachToEngine();
    if (FacebookSdk::IsLoggedIn()) {
        if (loginfbbt) loginfbbt->SetActive(false);
        Log::Info("fb logined");
        if (ClientGameController::Instance) ClientGameController::Instance->LoadAvataSprite_pMe_fb();
    } else {
        Log::Info("fb not logined");
    }
}

void LoginFB::LoginFacebook() {
    ClickSound();
    Ref<LoginFB> self(this);
    FacebookSdk::LogInWithReadPermissions({"public_profile", "email", "user_friends"}, [self](const FbResult& r) {
        if (self) self->AuthCallback(r);
    });
}

// The result itself is ignored; the SDK's login state decides.
void LoginFB::AuthCallback(const FbResult&) {
    bool loggedIn = FacebookSdk::IsLoggedIn();
    Log::Info(std::string(" FB.IsLoggedIn: ") + (loggedIn ? "True" : "False"));
    if (!loggedIn) {
        Log::Info("User cancelled login");
        return;
    }
    Ref<LoginFB> self(this);
    FacebookSdk::API("/me?fields=id,first_name,picture.width(128).height(128)", [self](const FbResult& r) {
        if (self) self->ProfileCallback(r);
    });
    // Stored without waiting for the profile answer, so the id and the "loginfb" mark persist even
    // if that request fails.
    userID = FacebookSdk::AccessTokenUserId().value_or("");
    Prefs::SetString("userID", userID);
    Prefs::SetInt("loginfb", 1);
    Prefs::Save();
    if (loginfbbt) loginfbbt->SetActive(false);
}

// Every failed check returns before anything is written, so the old name, preferences and record
// survive a bad answer.
void LoginFB::ProfileCallback(const FbResult& result) {
    if (!result.error.empty()) {
        Log::Info("error");
        return;
    }
    if (result.rawText.empty()) {
        Log::Info("null");
        return;
    }
    std::optional<Json::json> doc = Json::Parse(result.rawText);
    if (!doc || !doc->is_object()) {
        Log::Info("null");
        return;
    }
    userName = Json::GetString(*doc, "first_name");
    Prefs::SetString("userName", userName);
    Prefs::Save();
    PlayerUserInfor* me = Me();
    if (!me) return;
    std::string id = Json::GetString(*doc, "id");
    // Once the save has been read the record's setter sends the id itself when the login state
    // changes; a second request would only repeat it.
    bool loginNow = !(id.empty() || id == PlayerUserInfor::NO_FACEBOOK_ID);
    // Must be worked out before strId_Fb below changes the login state. With id "123" and a
    // logged-out record the setter sends; if the record was already logged in, or the save is
    // still being read, it does not, and the explicit request below does.
    bool setterSends = !me->bReadingDataFromFile && loginNow != me->bIsLoginFacebook;
    me->strName = userName;
    me->strId_Fb(id);
    if (!setterSends && ServerGameController::Instance) ServerGameController::Instance->SVF_UpdateUserInfor_FbIdAndSynch();
    // Comes after the record's name and id are set, so that the save holds the new values.
    if (ClientGameController::Instance) {
        ClientGameController::Instance->SavePlayerInfor2Client_DataMe();
        ClientGameController::Instance->LoadAvataSprite_pMe_fb();
    }
}

// Only writes to the debug log; nothing is stored. The count covers this one answer, at most 100
// friends, and is 0 when "data" is missing or is no array.
void LoginFB::GetFriends() {
    FacebookSdk::API("/me/friends?fields=id,first_name,picture.width(128).height(128)&limit=100", [](const FbResult& r) {
        if (!r.error.empty()) {
            Log::Debug("Friends: " + r.error);
            return;
        }
        std::optional<Json::json> doc = Json::Parse(r.rawText);
        const Json::json* data = doc ? Json::Member(*doc, "data") : nullptr;
        std::size_t count = data && data->is_array() ? data->size() : 0;
        Log::Debug("Friends count: " + std::to_string(count));
        if (data && data->is_array())
            for (const Json::json& f : *data) Log::Debug("Friend: " + Json::Dump(f));
    });
}
