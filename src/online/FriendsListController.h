// The map's friends popup ("FriendsList(Clone)"): three tabs (friends, recommended players,
// incoming requests) filled from the client data hub's lists, the add-by-id group, the queue of
// requests to recommended players and its send button. It keeps no list of its own and sends
// nothing itself: the rows and buttons ask the game-server client.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Image;
class InputField;
class RectTransform;
class ScrollRect;
struct Sprite;
class Text;

class FriendsListController : public Component {
public:
    static constexpr const char* kCloneName = "FriendsList(Clone)";
    enum Tab { TAB_FRIENDS = 0, TAB_RECOMMEND = 1, TAB_REQUEST = 2 };
    enum Unit { UNIT_FRIEND = 0, UNIT_RECOMMEND = 1, UNIT_REQUEST = 2, UNIT_RANDOM_ACTIVE = 3 };

    std::array<Ref<GameObject>, 3> arrObjListTab;
    std::array<Ref<RectTransform>, 3> arrListContent;
    std::array<std::shared_ptr<Sprite>, 3> arrSpriteTab;
    Ref<Image> ImgTabFrame;
    Ref<ScrollRect> pScroll;
    Ref<RectTransform> rectViewPort;
    Ref<GameObject> objGroupAddFriends;
    Ref<InputField> inputFID;
    Ref<Text> txResultAddFriends;
    Ref<GameObject> objPanelActive, objPanelInactive;
    std::array<Ref<GameObject>, 4> arrprefUnit;

    void WifiEnable();
    void WifiDisable();
    void OnClickBtn_Tab(int index);
    void OnClickBtn_AddFriendByID();
    void SendRequestAndReload();
    void OnClickBtn_Close_FriendsList();
    void UpdateNotifNum();
    void UpdateFriendsList();
    void SetTextResult(const std::string& text);

    int defaultShow() const { return m_iDefaultShow; }
    // The open popup's controller, nullptr when none is open.
    static FriendsListController* Open();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SelectTab(int index);
    void RebuildTab(int index);
    Routine ClearResultAfter(float seconds);

    int m_iDefaultShow = 1;
    EventToken wifiOn_ = 0, wifiOff_ = 0, result_ = 0, friends_ = 0;
};
