/*
 * Builds the ranking for the current level from the hub's players and the player's own local
 * score. WifiEnable throws the old rows away, adds a row per player with a score, then the
 * player's, sorts them and writes the ranks. WifiDisable shows the player alone. listUnitLB holds
 * the rows in rank order once sorted, and scrolling relies on its size and on the ranks set
 * before.
 */
#include "online/LeaderBoardLevelController.h"

#include <algorithm>

#include "board/LevelLoader.h"
#include "data/GameData.h"
#include "data/PlayerUserInfor.h"
#include "online/ClientGameController.h"
#include "online/LeaderboardObjCtr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "services/AdmobManager.h"

namespace {

// Level 0 stands in when there is no level loader.
int Level() { return LevelLoader::instance ? LevelLoader::instance->level : 0; }

}  // namespace

// Draws the first state by hand; the events subscribed in OnEnable report only later changes.
void LeaderBoardLevelController::Start() {
    AdmobManager* ads = AdmobManager::instance.get();
    if (ads && ads->havingWifiStatus) WifiEnable();
    else WifiDisable();
}

void LeaderBoardLevelController::OnEnable() {
    wifiOn_ = AdmobManager::OnAction_EnableWifi += [this] { WifiEnable(); };
    wifiOff_ = AdmobManager::OnAction_DisableWifi += [this] { WifiDisable(); };
}

void LeaderBoardLevelController::OnDisable() {
    AdmobManager::OnAction_EnableWifi -= wifiOn_;
    AdmobManager::OnAction_DisableWifi -= wifiOff_;
}

void LeaderBoardLevelController::Clear() {
    // Emptied along with the objects, so the list holds no handle to a destroyed row.
    listUnitLB.clear();
    if (!pObjParrentLB) return;
    std::vector<GameObject*> children = pObjParrentLB->gameObject()->children();
    for (GameObject* child : children) Destroy(child);
}

// Returns null if the prefab, the parent or the row component is missing. Only a row that has the
// component enters listUnitLB, so the sort and rank loops need no null check.
LeaderboardObjCtr* LeaderBoardLevelController::AddRow() {
    if (!prefUnitLeaderBoard || !pObjParrentLB) return nullptr;
    GameObject* go = Instantiate(prefUnitLeaderBoard.get(), pObjParrentLB->gameObject(), false);
    auto* row = go ? go->GetComponent<LeaderboardObjCtr>() : nullptr;
    if (row) listUnitLB.emplace_back(row);
    return row;
}

// The score comes from the local game data, not from the hub's lists. Without a player record the
// row is still added, but keeps its prefab contents.
LeaderboardObjCtr* LeaderBoardLevelController::AddPlayerRow() {
    LeaderboardObjCtr* row = AddRow();
    ClientGameController* hub = ClientGameController::Instance.get();
    PlayerUserInfor* me = hub ? hub->pMe.get() : nullptr;
    if (row && me) row->SetInfor(me->strName, GameData::GetLevelScore(m_iCurLevel), me->spriteAvata, true, me->iIndex_Icon);
    return row;
}

void LeaderBoardLevelController::WifiEnable() {
    Clear();
    m_iCurLevel = Level();
    if (ClientGameController* hub = ClientGameController::Instance.get()) {
        const auto& candidates =
            hub->pList_UserFriends.empty() ? hub->pList_UserFriends_5RandomActive : hub->pList_UserFriends;
        for (const PlayerBasicInfor& p : candidates) {
            // No entry: the player has not come that far; -1: a random active player who has not played it.
            if (m_iCurLevel < 0 || static_cast<std::size_t>(m_iCurLevel) >= p.arrLevelScore.size()) continue;
            const int score = p.arrLevelScore[static_cast<std::size_t>(m_iCurLevel)];
            if (score == -1) continue;
            if (LeaderboardObjCtr* row = AddRow()) row->SetInfor(p.strName, score, p.spriteAvata, false, p.iIndex_Icon);
        }
    }
    LeaderboardObjCtr* player = AddPlayerRow();
    // Equal scores keep the order of creation: the player after friends with the same score.
    std::stable_sort(listUnitLB.begin(), listUnitLB.end(), [](const Ref<LeaderboardObjCtr>& a, const Ref<LeaderboardObjCtr>& b) {
        // Highest first. With friends at 700 and 500 and the player at 500, the player comes
        // third; equal scores still get different ranks.
        return a->m_iScore > b->m_iScore;
    });
    for (std::size_t i = 0; i < listUnitLB.size(); ++i) {
        LeaderboardObjCtr* row = listUnitLB[i].get();
        // The hierarchy order must follow the sorted list, as the rows were created in the order
        // of the hub's list.
        row->gameObject()->SetSiblingIndex(static_cast<int>(i));
        row->transform()->localPosition = Vec3{0, 0, 0};
        row->transform()->localScale = Vec3{1, 1, 1};
        row->SetRank(static_cast<int>(i) + 1, true);
    }
    // Has to come after the loop, because it reads the rank set there.
    if (player) ShowInTabControl(player);
}

void LeaderBoardLevelController::WifiDisable() {
    Clear();
    m_iCurLevel = Level();
    if (LeaderboardObjCtr* player = AddPlayerRow()) player->SetRank(1, true);
}

void LeaderBoardLevelController::ShowInTabControl(LeaderboardObjCtr* row) {
    // The first three ranks need no scrolling. An empty list returns here too, which keeps the
    // division below from dividing by zero.
    if (!row || listUnitLB.empty() || row->m_iRank < 4) return;
    StartCoroutine(ScrollTo(static_cast<float>(row->m_iRank) / static_cast<float>(listUnitLB.size())));
}

// Moves the content left by the share p of its width: rank 5 of 10 gives 0.5, and a width of 2000
// puts x at -1000. The width is read after the wait, not when the rows have only just been
// created.
Routine LeaderBoardLevelController::ScrollTo(float p) {
    co_await WaitForSeconds{0.1f};
    if (!pObjParrentLB) co_return;
    Vec2 at = pObjParrentLB->anchoredPosition();
    pObjParrentLB->SetAnchoredPosition(Vec2{-(p * pObjParrentLB->rect().width), at.y});
}

void LeaderBoardLevelController::CenterToItem(LeaderboardObjCtr* row) {
    if (!row || !m_pScroll || listUnitLB.empty()) return;
    const int index = row->gameObject()->GetSiblingIndex();
    const float p = 1.0f - static_cast<float>(index + 1) / static_cast<float>(listUnitLB.size());
    // The sibling index counts all children of the parent, the divisor only the listed rows, so
    // the value can fall below 0; the clamp keeps it within 0 to 1.
    m_pScroll->SetHorizontalNormalizedPosition(std::clamp(p, 0.0f, 1.0f));
}
