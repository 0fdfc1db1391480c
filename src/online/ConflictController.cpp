/*
 * Fills the local and the cloud column of labels when the component is enabled, and passes the
 * player's choice on. Fill reads both records from the client hub, and CloudBoosterTexts cuts the
 * cloud's packed booster text into eight label texts. Either button ends by closing the popup, but
 * the cloud choice reaches the game server client only after the hub's UserChooseUseCloud has
 * returned true.
 */
#include "online/ConflictController.h"

#include "data/PlayerUserInfor.h"
#include "online/ClientGameController.h"
#include "online/ServerGameController.h"
#include "platform/sys/Log.h"
#include "platform/ui/Text.h"
#include "screens/Popup.h"

namespace {

void Show(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

std::array<std::string, 8> ConflictController::CloudBoosterTexts(std::string_view value) {
    std::array<std::string, 8> out;
    out.fill("0");
    while (!value.empty() && value.front() == 'v') value.remove_prefix(1);
    while (!value.empty() && value.back() == 'v') value.remove_suffix(1);
    std::array<std::string, 8> pieces;
    std::size_t count = 0;
    while (true) {
        std::size_t at = value.find('v');
        // Tested before the store, so a ninth piece ends in the zeros instead of a write past the
        // array.
        if (count == pieces.size()) return out;  // more than eight
        pieces[count++] = std::string(value.substr(0, at));
        if (at == std::string_view::npos) break;
        value.remove_prefix(at + 1);
    }
    // "v3v0v1v0v0v2v0v0v" gives 3, 0, 1, 0, 0, 2, 0, 0. "3v0v1" has three pieces and an empty text
    // counts as one empty piece, so both give eight zeros.
    return count == pieces.size() ? pieces : out;
}

void ConflictController::OnEnable() { Fill(); }

void ConflictController::Fill() {
    ClientGameController* hub = ClientGameController::Instance.get();
    if (!hub || !hub->pMe) return;
    PlayerUserInfor& me = *hub->pMe;
    Show(txLocal_LevelActive, std::to_string(me.iLevelActive));
    Show(txLocal_TotalStar, std::to_string(me.iStar));
    Show(txLocal_Coin, std::to_string(me.iCoin));
    // The order decides which label gets which count; the cloud pieces go to their labels by the
    // same index.
    const int local[8] = {me.singleBreaker, me.rowBreaker,     me.columnBreaker, me.rainbowBreaker,
                          me.ovenBreaker,   me.beginFiveMoves, me.beginRainbow,  me.beginBombBreaker};
    for (std::size_t i = 0; i < 8; ++i) Show(arrTxLocalBooster[i], std::to_string(local[i]));
    // The local column is filled by now; without a cloud record the cloud labels keep the text
    // they had.
    if (!hub->pServerDataUser) return;
    const PlayerBasicInfor& cloud = *hub->pServerDataUser;
    Show(txCloud_LevelActive, std::to_string(cloud.iLevelActive));
    Show(txCloud_TotalStar, std::to_string(cloud.iStar));
    Show(txCloud_Coin, std::to_string(cloud.iCoin));
    std::array<std::string, 8> boosters = CloudBoosterTexts(cloud.strBoosterValue);
    for (std::size_t i = 0; i < 8; ++i) Show(arrTxCloudBooster[i], boosters[i]);
}

void ConflictController::OnClickBtn_KeepLocal() {
    // A click that comes while the popup is already closing must not send a second choice.
    if (Popup::IsClosing(this)) return;
    if (ServerGameController::Instance) ServerGameController::Instance->SVF_UserChooseDataToUpdateFb_KeepLocal();
    ClosePopup();
}

void ConflictController::OnClickBtn_UseCloud() {
    if (Popup::IsClosing(this)) return;
    ClientGameController* hub = ClientGameController::Instance.get();
    // Without a safe copy of the local files nothing is replaced, and the server is not told.
    if (hub && hub->UserChooseUseCloud()) {
        if (ServerGameController::Instance) ServerGameController::Instance->SVF_UserChooseDataToUpdateFb_UseCloud();
    }
    ClosePopup();
}

void ConflictController::ClosePopup() {
    if (auto* popup = GetComponent<Popup>()) popup->Close();
}
