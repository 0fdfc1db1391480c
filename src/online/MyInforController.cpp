/*
 * Shows the player's profile from the pMe object that ClientGameController holds and writes edits
 * back to it; the avatar picker works on the same object. OnEnable subscribes to the Facebook and
 * booster events and fills the view, and the event handlers repaint parts of it. Edits are saved
 * locally at once, while sending waits for two steps: isUpdateUserInfor is raised on
 * ServerGameController, and UpdateUserInforServer then asks it to send. Without the flag that last
 * call saves locally but sends nothing.
 */
#include "online/MyInforController.h"

#include "data/GameData.h"
#include "data/PlayerUserInfor.h"
#include "online/ClientGameController.h"
#include "online/FacebookController.h"
#include "online/ServerGameController.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/AudioManager.h"
#include "screens/MapScene.h"
#include "screens/PopupOpener.h"
#include "screens/UIBoosterPopup.h"

Ref<MyInforController> MyInforController::Instance;

namespace {

// Null while there is no hub or the hub holds no player, so callers test the result before they
// use it.
PlayerUserInfor* Me() {
    return ClientGameController::Instance ? ClientGameController::Instance->pMe.get() : nullptr;
}

void Show(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void OpenShop(const Ref<PopupOpener>& opener) {
    if (opener) opener->OpenPopup(true);
}

// A fixed set of ASCII characters, whatever the locale. The bytes of multi-byte UTF-8 letters are
// above 127 and so never count as space.
bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

// --- Profile --------------------------------------------------------------------------------

void MyInforController::Awake() {
    // A second profile destroys its own object and leaves Instance pointing at the first.
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
}

void MyInforController::OnEnable() {
    // The handlers hold a Ref and test it before each call instead of relying on a bare this.
    Ref<MyInforController> self(this);
    tokStatus_ = FacebookController::ActChangeFbStatusLogin.Subscribe([self] {
        if (self) self->OnChangeFBStatus();
    });
    tokAvatar_ = FacebookController::ActUpdateUserAvatar.Subscribe([self] {
        if (self) self->OnChangeFBAvatar();
    });
    tokBought_ = UIBoosterPopup::OnBoughtWithCoins.Subscribe([self] {
        if (self) self->UpdateBoosterUI();
    });
    InitMyInfor();
}

void MyInforController::Start() { InitMyInfor(); }

void MyInforController::OnDisable() {
    // Pairs with OnEnable. Without it every reopening would add another set of handlers, and one
    // event would repaint several times.
    FacebookController::ActChangeFbStatusLogin.Unsubscribe(tokStatus_);
    FacebookController::ActUpdateUserAvatar.Unsubscribe(tokAvatar_);
    UIBoosterPopup::OnBoughtWithCoins.Unsubscribe(tokBought_);
}

void MyInforController::InitMyInfor() {
    PlayerUserInfor* me = Me();
    if (!me) return;
    Show(txID, "ID : " + std::to_string(me->iIndex_Id));
    // The text shows the level after the stored one: iLevelActive 4 is displayed as 5.
    Show(txLevelActive, std::to_string(me->iLevelActive + 1));
    Show(txStar, std::to_string(me->iStar));
    Show(txCoin, std::to_string(me->iCoin));
    // The order here is the order of the arrTxNumItems slots: slot 0 shows singleBreaker, slot 5
    // beginFiveMoves. A new booster needs its place in both arrays and in the loop's bound.
    const int counts[8] = {me->singleBreaker, me->rowBreaker,     me->columnBreaker, me->rainbowBreaker,
                           me->ovenBreaker,   me->beginFiveMoves, me->beginRainbow,  me->beginBombBreaker};
    for (std::size_t i = 0; i < 8; ++i) Show(arrTxNumItems[i], std::to_string(counts[i]));
    ShowNameAvatarAndLock();
}

// Kept apart from InitMyInfor so that the Facebook events can refresh name, picture and locks
// without touching the counts.
void MyInforController::ShowNameAvatarAndLock() {
    PlayerUserInfor* me = Me();
    if (!me) return;
    Show(txPlaceholder, me->strName);
    // Filling the field must not look like typing, so its change event is not raised.
    if (inputFName) inputFName->SetTextWithoutNotify(me->strName);
    UpdateShowAvatar();
    // A Facebook-linked player carries the Facebook name and picture.
    bool linked = me->bIsLoginFacebook;
    if (inputFName) inputFName->interactable = !linked;
    if (btnChangeAvatar) btnChangeAvatar->interactable = !linked;
    Show(txFB, linked ? "Logout" : "Login");
}

std::string MyInforController::CleanName(std::string_view typed) {
    while (!typed.empty() && IsSpace(static_cast<unsigned char>(typed.front()))) typed.remove_prefix(1);
    while (!typed.empty() && IsSpace(static_cast<unsigned char>(typed.back()))) typed.remove_suffix(1);
    // Characters, not bytes: a cut never splits a letter.
    std::size_t end = 0;
    // One turn takes one character: its first byte, then the continuation bytes, whose top two
    // bits are 10. A two-byte letter such as é counts once, so thirty of them keep 60 bytes.
    for (int n = 0; end < typed.size() && n < kMaxNameLength; ++n) {
        ++end;
        while (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(typed.substr(0, end));
}

void MyInforController::Save_Name() {
    PlayerUserInfor* me = Me();
    if (!me || !inputFName || inputFName->text().empty()) return;
    std::string name = CleanName(inputFName->text());
    // The field gets the cleaned name back, so the player sees exactly what is stored.
    inputFName->SetTextWithoutNotify(name);
    Show(txPlaceholder, name);
    me->strName = name;
    // Only marks the change; the request itself goes out through UpdateUserInforServer.
    if (ServerGameController::Instance) ServerGameController::Instance->isUpdateUserInfor = true;
    // Saved at once: closing the app before the profile closes must not lose the new name.
    me->save_UserDataToXml();
}

void MyInforController::UpdateUserInforServer() {
    // The local save comes first and does not depend on the server object or on a connection.
    if (PlayerUserInfor* me = Me()) me->save_UserDataToXml();
    if (ServerGameController::Instance) ServerGameController::Instance->SVF_UpdateUserInfor_NameAndIcon();
}

void MyInforController::showMenuChangeAvatar() {
    GameObject* map = GameObject::Find("MapScene");
    if (auto* scene = map ? map->GetComponent<MapScene>() : nullptr) scene->ShowChangeAvataPopup();
}

void MyInforController::OnClickShow_singleBoosterPopup() { OpenShop(singleBoosterPopup); }
void MyInforController::OnClickShow_rowBoosterPopup() { OpenShop(rowBoosterPopup); }
void MyInforController::OnClickShow_columnBoosterPopup() { OpenShop(columnBoosterPopup); }
void MyInforController::OnClickShow_rainbowBoosterPopup() { OpenShop(rainbowBoosterPopup); }
void MyInforController::OnClickShow_ovenBoosterPopup() { OpenShop(ovenBoosterPopup); }
void MyInforController::OnClickShow_beginBooster1Popup() { OpenShop(beginBooster1Popup); }
void MyInforController::OnClickShow_beginBooster2Popup() { OpenShop(beginBooster2Popup); }
void MyInforController::OnClickShow_beginBooster3Popup() { OpenShop(beginBooster3Popup); }

void MyInforController::UpdateShowAvatar() {
    PlayerUserInfor* me = Me();
    // The sprite is read from pMe, so whoever changes the avatar has to update pMe before calling
    // this.
    if (ImgAvata && me) ImgAvata->sprite = me->spriteAvata;
}

void MyInforController::UpdateBoosterUI() {
    // These counts come from GameData and go to the shop texts, whereas InitMyInfor reads pMe's
    // fields into arrTxNumItems.
    Show(txSingleBooster, std::to_string(GameData::GetSingleBreaker()));
    Show(txRowBooster, std::to_string(GameData::GetRowBreaker()));
    Show(txColumnBooster, std::to_string(GameData::GetColumnBreaker()));
    Show(txRainbowBooster, std::to_string(GameData::GetRainbowBreaker()));
    Show(txOvenBooster, std::to_string(GameData::GetOvenBreaker()));
    Show(txBeginBooster1, std::to_string(GameData::GetBeginFiveMoves()));
    Show(txBeginBooster2, std::to_string(GameData::GetBeginRainbow()));
    Show(txBeginBooster3, std::to_string(GameData::GetBeginBombBreaker()));
}

void MyInforController::OnChangeFBStatus() { ShowNameAvatarAndLock(); }

void MyInforController::OnChangeFBAvatar() {
    ShowNameAvatarAndLock();
    PlayerUserInfor* me = Me();
    // A new Facebook picture also goes through the hub, by the same call the avatar picker makes.
    if (me && ClientGameController::Instance) ClientGameController::Instance->changeAvataPMe(me->spriteAvata);
}

// --- Avatar picker --------------------------------------------------------------------------

void ChangeAvatarController::Awake() {
    GameObject* content = objContent.get();
    if (!content) return;
    int i = 0;
    // Cells are taken in child order, so child 0 is index 0 for ShowTick and for a click. Children
    // beyond kCells are ignored. The first child of a cell is its tick, hidden until ShowTick
    // runs.
    for (GameObject* cell : content->children()) {
        if (i >= kCells) break;
        if (!cell->children().empty()) cell->children().front()->SetActive(false);
        arrTick[i++] = cell;
    }
}

void ChangeAvatarController::OnEnable() { setCurrentAvatar(); }

void ChangeAvatarController::setCurrentAvatar() {
    PlayerUserInfor* me = Me();
    if (!me) return;
    // Remembers the avatar at opening, for CloseAndCheckUpdate to compare with.
    iLastCurrentID = me->iIndex_Icon;
    // Avatar numbers start at 1 and cells at 0: avatar 12 ticks cell 11. A number of 0 gives -1,
    // which ticks nothing.
    ShowTick(iLastCurrentID - 1);
    Log::Debug("ClientGameController.Instance.pMe.iIndex_Icon: " + std::to_string(me->iIndex_Icon));
}

void ChangeAvatarController::ShowTick(int index) {
    // Goes over all the cells, so the former tick goes out in the same pass that lights the new
    // one.
    for (int i = 0; i < kCells; ++i) {
        GameObject* cell = arrTick[i].get();
        if (cell && !cell->children().empty()) cell->children().front()->SetActive(i == index);
    }
}

void ChangeAvatarController::OnClick_Selected(int index) {
    Log::Debug("Click Avatar index: " + std::to_string(index));
    PlayerUserInfor* me = Me();
    ClientGameController* hub = ClientGameController::Instance.get();
    if (!me || !hub || index < 0 || index >= kCells) return;
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
    ShowTick(index);
    // Back from cell to avatar number: cell 0 is stored as 1. AvatarSprite takes the same number.
    me->iIndex_Icon = index + 1;
    hub->changeAvataPMe(hub->AvatarSprite(index + 1));
    // Saved at once, as a rename is.
    me->save_UserDataToXml();
    // The open profile still shows the old picture, so it is looked up and repainted after pMe has
    // changed.
    if (GameObject* profile = GameObject::Find("CanvasUIPopup/MyInfor(Clone)"))
        if (auto* info = profile->GetComponent<MyInforController>()) info->UpdateShowAvatar();
}

void ChangeAvatarController::CloseAndCheckUpdate() {
    PlayerUserInfor* me = Me();
    // Compares with the avatar at opening, not with the last click: going from 3 to 7 and back to
    // 3 sends nothing.
    if (me && me->iIndex_Icon != iLastCurrentID && ServerGameController::Instance)
        ServerGameController::Instance->isUpdateUserInfor = true;
}
