/*
 * Shows the hub's player lists as rows in three tabs and follows network and server events while
 * enabled. WifiEnable is the full refresh: it clears the input, picks the starting tab, rebuilds
 * all three lists and sets the captions. After that, a click on a tab only switches which finished
 * list is visible. Server events rebuild the Friends tab or show a result line, which a coroutine
 * clears again.
 */
#include "online/FriendsListController.h"

#include <charconv>
#include <string>
#include <vector>

#include "online/ClientGameController.h"
#include "online/ServerGameController.h"
#include "online/SocialView.h"
#include "online/UnitFriendsList.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/AudioManager.h"
#include "services/AdmobManager.h"

namespace {

// The viewport leaves room for the add-by-id group on the Friends tab only.
constexpr Vec2 kViewWithGroup{567, 447};
// 131 units taller than the view with the group.
constexpr Vec2 kViewWithoutGroup{567, 578};

ClientGameController* Hub() { return ClientGameController::Instance.get(); }

void ClickSound() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}

void DestroyChildren(RectTransform* content) {
    if (!content) return;
    // Works on a copy of the child list, so destroying a child cannot disturb the loop.
    std::vector<GameObject*> children = content->gameObject()->children();
    for (GameObject* child : children) Destroy(child);
}

// A server id: a positive whole number, the whole text and nothing else.
bool ReadServerId(const std::string& text, int& id) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, id);
    // "12a" fails because parsing stops before the end, "99999999999" because it overflows int,
    // and "-5" because it is not positive. Empty text, a leading space and a leading "+" give a
    // parse error.
    return ec == std::errc() && ptr == end && id > 0;
}

}  // namespace

FriendsListController* FriendsListController::Open() {
    GameObject* go = GameObject::Find(kCloneName);
    return go ? go->GetComponent<FriendsListController>() : nullptr;
}

// The events report only changes, so the present network state has to be read once here.
void FriendsListController::Start() {
    AdmobManager* ads = AdmobManager::instance.get();
    if (ads && ads->havingWifiStatus) WifiEnable();
    else WifiDisable();
}

// The handlers capture a bare `this`. The tokens are kept so that OnDisable can remove exactly
// these handlers; one left behind would still call into the popup after it is gone.
void FriendsListController::OnEnable() {
    wifiOn_ = AdmobManager::OnAction_EnableWifi += [this] { WifiEnable(); };
    wifiOff_ = AdmobManager::OnAction_DisableWifi += [this] { WifiDisable(); };
    result_ = ServerGameController::OnFriendRequestResult += [this](const std::string& text) { SetTextResult(text); };
    friends_ = ServerGameController::OnUpdateFriendsList += [this] { UpdateFriendsList(); };
}

void FriendsListController::OnDisable() {
    AdmobManager::OnAction_EnableWifi -= wifiOn_;
    AdmobManager::OnAction_DisableWifi -= wifiOff_;
    ServerGameController::OnFriendRequestResult -= result_;
    ServerGameController::OnUpdateFriendsList -= friends_;
}

void FriendsListController::WifiEnable() {
    if (txResultAddFriends) txResultAddFriends->text.clear();
    // Cleared without a notification, so the field's change handlers do not run for a reset.
    if (inputFID) inputFID->SetTextWithoutNotify("");
    ClientGameController* hub = Hub();
    const std::size_t friends = hub ? hub->pList_UserFriends.size() : 0;
    // Five friends open the Recommend tab, six open Friends. A missing hub counts as no friends.
    m_iDefaultShow = friends < 6 ? TAB_RECOMMEND : TAB_FRIENDS;
    SelectTab(m_iDefaultShow);
    // Hidden tabs are built too, because SelectTab does not build rows.
    for (int tab = TAB_FRIENDS; tab <= TAB_REQUEST; ++tab) RebuildTab(tab);
    UpdateNotifNum();
    SocialView::SetActive(objPanelActive, true);
    SocialView::SetActive(objPanelInactive, false);
}

void FriendsListController::WifiDisable() {
    SocialView::SetActive(objPanelActive, false);
    SocialView::SetActive(objPanelInactive, true);
}

// Does not check the index, which must be 0 to 2 as it goes straight into arrays of three;
// OnClickBtn_Tab filters what the buttons pass in.
void FriendsListController::SelectTab(int index) {
    if (ImgTabFrame) ImgTabFrame->sprite = arrSpriteTab[static_cast<std::size_t>(index)];
    // The scroll view must point at the list being shown, or dragging would move a hidden one.
    if (pScroll) pScroll->content = arrListContent[static_cast<std::size_t>(index)];
    for (int tab = TAB_FRIENDS; tab <= TAB_REQUEST; ++tab) {
        SocialView::ColourTab(arrObjListTab[static_cast<std::size_t>(tab)].get(), tab == index);
        if (RectTransform* content = arrListContent[static_cast<std::size_t>(tab)].get())
            content->gameObject()->SetActive(tab == index);
    }
    const bool group = index == TAB_FRIENDS;
    if (rectViewPort) rectViewPort->sizeDelta = group ? kViewWithGroup : kViewWithoutGroup;
    SocialView::SetActive(objGroupAddFriends, group);
}

void FriendsListController::OnClickBtn_Tab(int index) {
    if (index < TAB_FRIENDS || index > TAB_REQUEST) return;
    ClickSound();
    SelectTab(index);
    // Coming back to Friends resets the add-by-id group, which is visible on that tab only.
    if (index == TAB_FRIENDS) {
        if (inputFID) inputFID->SetTextWithoutNotify("");
        if (txResultAddFriends) txResultAddFriends->text.clear();
    }
}

// Old rows go first, even without a hub, so a tab never keeps rows from an earlier list. A row
// whose prefab or cell component is missing is passed over and the others still appear.
void FriendsListController::RebuildTab(int index) {
    RectTransform* content = arrListContent[static_cast<std::size_t>(index)].get();
    DestroyChildren(content);
    ClientGameController* hub = Hub();
    if (!hub || !content) return;
    auto add = [&](int unit) -> GameObject* {
        GameObject* prefab = arrprefUnit[static_cast<std::size_t>(unit)].get();
        return prefab ? Instantiate(prefab, content->gameObject(), false) : nullptr;
    };
    if (index == TAB_FRIENDS) {
        // With no friends at all, the random active players fill the tab, using their own prefab.
        // Rows of both kinds are numbered from 1.
        const bool friends = !hub->pList_UserFriends.empty();
        const auto& list = friends ? hub->pList_UserFriends : hub->pList_UserFriends_5RandomActive;
        for (std::size_t i = 0; i < list.size(); ++i) {
            GameObject* row = add(friends ? UNIT_FRIEND : UNIT_RANDOM_ACTIVE);
            if (auto* unit = row ? row->GetComponent<UnitFriendsList>() : nullptr)
                unit->SetCellInfor(list[i], static_cast<int>(i) + 1);
        }
    } else if (index == TAB_RECOMMEND) {
        for (const PlayerBasicInfor& p : hub->pList_UserRecommend) {
            GameObject* row = add(UNIT_RECOMMEND);
            if (auto* unit = row ? row->GetComponent<UnitRecommendList>() : nullptr) unit->SetCellInfor(p);
        }
    } else {
        for (const PlayerBasicInfor& p : hub->pList_UserWaitForAccept) {
            GameObject* row = add(UNIT_REQUEST);
            if (auto* unit = row ? row->GetComponent<UnitAcceptList>() : nullptr) unit->SetCellInfor(p);
        }
    }
}

// Rebuilds the rows only; the number in the tab's caption is set by UpdateNotifNum.
void FriendsListController::UpdateFriendsList() { RebuildTab(TAB_FRIENDS); }

void FriendsListController::UpdateNotifNum() {
    ClientGameController* hub = Hub();
    if (!hub) return;
    auto label = [this](int tab) { return SocialView::TabLabel(arrObjListTab[static_cast<std::size_t>(tab)].get()); };
    // The same fallback as in RebuildTab, so the number fits the rows: no friends and five random
    // players give "Friends (5)".
    std::size_t friends = hub->pList_UserFriends.size();
    if (friends == 0) friends = hub->pList_UserFriends_5RandomActive.size();
    // With nobody to show, the tab keeps its authored caption.
    if (Text* t = label(TAB_FRIENDS); t && friends > 0) t->text = "Friends (" + std::to_string(friends) + ")";
    if (Text* t = label(TAB_RECOMMEND)) t->text = "Recommend (" + std::to_string(hub->pList_UserRecommend.size()) + ")";
    if (Text* t = label(TAB_REQUEST)) t->text = "Request (" + std::to_string(hub->pList_UserWaitForAccept.size()) + ")";
}

void FriendsListController::OnClickBtn_AddFriendByID() {
    ClickSound();
    if (!inputFID || inputFID->text().empty()) return;
    int id = 0;
    // Text that is no valid id is ignored without a message.
    if (!ReadServerId(inputFID->text(), id)) return;
    if (ServerGameController* client = ServerGameController::Instance.get()) client->SVF_SendRequestFriendByID(id);
}

void FriendsListController::SendRequestAndReload() {
    if (ServerGameController* client = ServerGameController::Instance.get())
        client->SVF_SendRequestFriendFromListAndReload();
}

void FriendsListController::SetTextResult(const std::string& text) {
    if (txResultAddFriends) txResultAddFriends->text = text;
    // Each result clears the line 2 s after it came, even if a later one is showing by then.
    StartCoroutine(ClearResultAfter(2.0f));
}

// With results at 0 s and 1.5 s, the first timer clears the second text at 2 s, after only half a
// second. The label is checked again after the wait, as it may be gone by then.
Routine FriendsListController::ClearResultAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    if (txResultAddFriends) txResultAddFriends->text.clear();
}

void FriendsListController::OnClickBtn_Close_FriendsList() {
    ClickSound();
    SocialView::SlideAwayAndDeactivate(this);
}
