// The game's adapter to the Facebook SDK: init at start, login with read permissions, the user's
// name and 128 x 128 picture, log-out. Writes the Facebook name, id and picture into the player
// record and tells screens through three static events. Survives every scene change.
//
// `LoginFB` is a second, self-contained login button with preferences of its own; `FBGraph` is the
// picture loader the client data hub uses for the player's own picture.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

struct Sprite;
struct FbResult;
class GameObject;

class FacebookController : public Component {
public:
    using PictureCallback = std::function<void(std::shared_ptr<Sprite>)>;

    static Ref<FacebookController> Instance;
    static Event<> ActChangeFbStatusLogin;
    static Event<> ActUpdateUserName;
    static Event<> ActUpdateUserAvatar;

    std::string strFbUserName;
    std::string strFbUserID;
    std::shared_ptr<Sprite> spriteFbAvatar;

    bool bIsLoginSucess() const { return m_bIsLoginSucess; }
    // Raises ActChangeFbStatusLogin when the flag changes.
    void bIsLoginSucess(bool value);

    void InitFacebook(std::function<void()> callback = nullptr);
    void LoginWithReadPermission(std::function<void(bool)> callback = nullptr);
    void SuccessLogout_ClearData();
    void Logout();
    bool IsLoggedIn() const;
    bool OnLoginOK() const { return false; }
    void OnHideUnity(bool) {}

    static void LoadImgFromID(const std::string& userID, PictureCallback callback);

    void Awake() override;
    void Start() override;

private:
    bool m_bIsLoginSucess = false;

    void OnInitComplete(std::function<void()> callback);
    // `retried`: the one retry after "logged in as different Facebook user" has been spent.
    void Login(std::function<void(bool)> callback, bool retried);
    void FacebookLoginCallback(const FbResult& result, std::function<void(bool)> callback, bool retried);
    void SuccessLogin_GetFbInfor();
    void HandleResult_Login(const FbResult& result);
    void ProfilePhotoCallback(std::shared_ptr<Sprite> picture);
};

namespace FBGraph {
// The same picture load as FacebookController::LoadImgFromID, with one more log line.
void LoadImgFromID(const std::string& userID, FacebookController::PictureCallback callback);
}  // namespace FBGraph

class LoginFB : public Component {
public:
    static std::string userID;
    static std::string userName;

    Ref<GameObject> loginfbbt;

    void LoginFacebook();
    void GetFriends();

    void Awake() override;

private:
    void AuthCallback(const FbResult& result);
    void ProfileCallback(const FbResult& result);
};
