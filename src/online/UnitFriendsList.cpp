/*
 * Fills the rows of the friends popup and carries out their buttons. Each SetCellInfor writes the
 * shared columns through Fill; the rows with a button also keep the player's id, which the click
 * handler later passes on. A click changes the hub's lists, refreshes the popup's labels and then
 * hides the row.
 */
#include "online/UnitFriendsList.h"

#include <string>

#include "online/ClientGameController.h"
#include "online/FriendsListController.h"
#include "online/PlayerBasicInfor.h"
#include "online/ServerGameController.h"
#include "online/SocialView.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AudioManager.h"

namespace {

void ClickSound() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}

// Name, level (as the server sent it: levels cleared, not the one being played), stars, coins, picture.
template <class Row>
void Fill(Row& row, const PlayerBasicInfor& p) {
    if (row.txName) row.txName->text = p.strName;
    if (row.txLevel) row.txLevel->text = "Level " + std::to_string(p.iLevelActive);
    if (row.txStar) row.txStar->text = std::to_string(p.iStar);
    if (row.txCoin) row.txCoin->text = std::to_string(p.iCoin);
    SocialView::ShowAvatar(row.ImgAvatar.get(), p.strName, p.iIndex_Icon, p.spriteAvata);
}

// Does nothing when no friends popup is open.
void RewriteOpenPopupLabels() {
    if (FriendsListController* popup = FriendsListController::Open()) popup->UpdateNotifNum();
}

}  // namespace

void UnitFriendsList::SetCellInfor(const PlayerBasicInfor& player, int rank) {
    Fill(*this, player);
    if (txRank) txRank->text = std::to_string(rank);
}

void UnitRecommendList::SetCellInfor(const PlayerBasicInfor& player) {
    // Must be set before the button can act on the right player; until then the id is 0.
    m_iID = player.iIndex_Id;
    Fill(*this, player);
}

void UnitRecommendList::OnClickBtn_Add() {
    ClickSound();
    if (ClientGameController* hub = ClientGameController::Instance.get()) hub->RemoveUserFromListRecommend(m_iID);
    // Comes after the hub call, so the labels are rewritten once the list has changed.
    RewriteOpenPopupLabels();
    gameObject()->SetActive(false);
}

void UnitAcceptList::SetCellInfor(const PlayerBasicInfor& player) {
    m_iID = player.iIndex_Id;
    Fill(*this, player);
}

void UnitAcceptList::OnClickBtn_Ok() {
    ClickSound();
    // The server call and the list removal use the same id but do not depend on each other: if one
    // controller is missing, the other step still runs and the row is still hidden.
    if (ServerGameController* client = ServerGameController::Instance.get()) client->SVF_SendAcceptFriendFromID(m_iID);
    if (ClientGameController* hub = ClientGameController::Instance.get()) hub->RemoveUserFromListWaitAccept(m_iID);
    RewriteOpenPopupLabels();
    gameObject()->SetActive(false);
}
