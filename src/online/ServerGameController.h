// The game's only client of the game server. Each request is a guard method SVF_<Name> that
// decides whether it may be sent, then a routine IE_SVF_<Name> that posts the form, waits for
// the reply and hands it to the client data hub. Requests never queue or retry; a failed one is
// dropped (the rankings screen alone is told). Survives every scene change.
//
// No request leaves the machine unless the game-server address is set (https, or http to a
// loopback host) and the device reports a network.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "online/ClientGameController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/WWWForm.h"

class ServerGameController : public Component {
public:
    static Ref<ServerGameController> Instance;
    static constexpr const char* strGameDirectory = "Plumvane/NewServer";

    // Full request addresses, built when the client wakes; empty when no server is configured.
    std::string strURL_CreateUser, strURL_UpdateUserInfor, strURL_GetTop10_Day, strURL_GetTop10_Week,
        strURL_GetTop10_AllTime, strURL_GetUserInforFromServer, strURL_SendRequestFriendFromListIDAndReload,
        strURL_SendRequestFriendByID, strURL_SendAcceptFriendFromID, strURL_AddFriendNowByQRCode,
        strURL_PushLevelsComplete, strURL_PushLevelsNotSynch, strURL_UpdateFbIdAndSynch,
        strURL_UserChooseDataToUpdateFb;

    nlohmann::json m_JsonData;
    bool isUpdateUserInfor = false;
    std::string strLogDirect;
    int iCountAddStr = 0;
    bool bIsServerOnline = false;
    bool bIsServerGameUserDone = false;

    // The screens some replies reach. Each is raised only where its screen is shown: the two
    // popups of the home screen while "1.HomeScene" is active, the marker while a world map is,
    // the friends popup's two while "FriendsList(Clone)" exists.
    static Event<> OnShowNotificationPopup;                   // HomeScene::ShowNotificationPopup
    static Event<> OnShowConflictPopup;                       // HomeScene::ShowConflictPopup
    static Event<> OnRefreshMeCharacter;                      // MapScene::refreshMeCharacter
    static Event<const std::string&> OnFriendRequestResult;   // FriendsListController::SetTextResult
    static Event<> OnUpdateFriendsList;                       // FriendsListController::UpdateFriendsList

    // The text the friends popup shows for the reply of a request by id (empty: show nothing).
    std::string strResultRequestFriendByID;

    using Callback = std::function<void()>;

    void SVF_CreateUser_SaveToXML();
    void SVF_CreateUser_PushLevelData();
    void SVF_GetUserInforFromServer();
    void SVF_GetTop10DayFromServer(Callback actSuccessLoad, Callback actFaileLoad);
    void SVF_GetTop10WeekFromServer(Callback actSuccessLoad, Callback actFaileLoad);
    void SVF_GetTopAllTimeFromServer(Callback actSuccessLoad, Callback actFaileLoad);
    void SVF_SendRequestFriendFromListAndReload();
    void SVF_SendRequestFriendByID(int iFriend_index_id);
    void SVF_SendAcceptFriendFromID(int iFriendIndexId);
    void SVF_PushLevelsComplete(int ilevels, int iScore);
    void SVF_PushLevelsNotSynch();
    void SVF_UpdateUserInfor_NameAndIcon();
    void SVF_UpdateUserInfor_AllInforUser();
    void SVF_UpdateUserInfor_LevelStar();
    void SVF_UpdateUserInfor_FbIdAndSynch();
    void SVF_UserChooseDataToUpdateFb_KeepLocal();
    void SVF_UserChooseDataToUpdateFb_UseCloud();

    // The package id as UTF-8, in standard Base64 without its trailing "=".
    static std::string GetKeycode();
    static std::string Base64Encode(std::string_view plainText);
    void addLogDirect(std::string_view strAdd);

    // No real reply nests deeper; a deeper one would cost the stack to build, copy or free, so it
    // is refused from its raw text, before any tree is made.
    static constexpr std::size_t kMaxReplyDepth = 64;
    // Whether the body's arrays and objects nest at most `maxDepth` levels (a body that is no JSON
    // at all passes: it has no nesting to fear).
    static bool ReplyNestedWithin(std::string_view body, std::size_t maxDepth = kMaxReplyDepth);
    // A reply body as JSON; nothing when it is no JSON or nested deeper than kMaxReplyDepth.
    static std::optional<nlohmann::json> ReadReply(std::string_view body);

    // The text shown for a request-by-id result (surrounding white space ignored); empty for an
    // unknown result.
    static std::string TextOfRequestFriendResult(std::string_view result, std::string_view name);

    void Awake() override;
    void OnDestroy() override;

    // Account start-up. The start step (convert an older save, then the decision) runs when the
    // client starts; the hub must have woken before.
    void Start() override;
    // The start-up decision: reads or writes the save files, creates the account or fetches it.
    void InitServerGame();
    // Called on each switch to online: runs the decision again until it has once found the network.
    void RefreshServer();
    Routine IEInitServerGame(float fTimeDelay);
    // Converts the oldest save generation (kept in the preferences); false when there is none.
    bool CheckAndConvertOldJsonDataToXmlData();
    Routine IERequestServerConvert();

    Routine IE_SVF_CreateUser();
    Routine IE_SVF_CreateUser_PushLevelData();
    Routine IE_SVF_GetUserInforFromServer();
    Routine IE_SVF_GetTop10(std::string url, int period, Callback actSuccessLoad, Callback actFaileLoad);
    Routine IE_SVF_SendRequestFriendFromListAndReload();
    Routine IE_SVF_SendRequestFriendByID(int iFriend_index_id);
    Routine IE_SVF_SendAcceptFriendFromID(int iFriendIndexId);
    Routine IE_SVF_PushLevelsComplete(int ilevels, int iScore);
    Routine IE_SVF_PushLevelsNotSynch();
    Routine IE_SVF_UpdateUserInfor(WWWForm form);
    Routine IE_SVF_UpdateUserInfor_FbIdAndSynch();
    Routine IE_SVF_UserChooseDataToUpdateFb(WWWForm form, std::string expectedCode);

private:
    bool isInstance_ = false;
    bool sendingFriendQueue_ = false;  // the outgoing friend requests are on their way

    // N: a server is configured and the device reports a network.
    bool NetworkReachable() const;
    // I: the player has a server account id.
    bool HasAccount() const;
    ClientGameController* Hub() const;
    PlayerUserInfor* Me() const;
    // A form that already holds the request key, the first field of every request.
    WWWForm NewForm() const;
    // The one test every reply passes before it is read: the request went through and its body
    // is not nested too deep (such a reply is a failed request).
    bool Answered(const HttpRequest& www) const;
    // Parses a reply body into m_JsonData; false (and m_JsonData null) when it is no JSON object.
    bool ParseReply(const std::string& body);
    Routine IECreateAccount(bool withProgress);
};
