/*
 * Shows the ranking lists that the hub holds and has them fetched when they are not there. Coming
 * online or choosing another period runs BuildTopLists, which either goes straight to ShowPeriod
 * or starts a request whose success handler calls ShowPeriod. That method builds the rows of all
 * three kinds together, so choosing another kind only changes what is visible. The chosen tabs
 * live in m_eCurTabTime and m_eCurTabType, which must be set before the methods that read them
 * run.
 */
#include "online/RankListController.h"

#include <algorithm>
#include <string>

#include "data/PlayerUserInfor.h"
#include "online/ClientGameController.h"
#include "online/ServerGameController.h"
#include "online/SocialView.h"
#include "online/UnitRankList.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/AudioManager.h"
#include "services/AdmobManager.h"

namespace {

ClientGameController* Hub() { return ClientGameController::Instance.get(); }

// The enum values serve directly as array indexes, so their numbers must keep matching the order
// of the tables and of the arrays set on the component.
std::size_t At(RankTabTime t) { return static_cast<std::size_t>(t); }
std::size_t At(RankTabType t) { return static_cast<std::size_t>(t); }

// The hub's list of a period and kind.
std::vector<PlayerBasicInfor>* TopList(ClientGameController& hub, RankTabTime period, RankTabType kind) {
    // Rows are periods and columns are kinds: TOP_WEEK with TOP_COIN reads lists[1][2], the week's
    // coin list. The pointer leads into the hub, which keeps ownership.
    std::vector<PlayerBasicInfor>* lists[3][3] = {
        {&hub.pList_UserTop10Level_Day, &hub.pList_UserTop10Star_Day, &hub.pList_UserTop10Coin_Day},
        {&hub.pList_UserTop10Level_Week, &hub.pList_UserTop10Star_Week, &hub.pList_UserTop10Coin_Week},
        {&hub.pList_UserTop10Level_AllTime, &hub.pList_UserTop10Star_AllTime, &hub.pList_UserTop10Coin_AllTime},
    };
    return lists[At(period)][At(kind)];
}

int OwnRank(const ClientGameController& hub, RankTabTime period, RankTabType kind) {
    // Same layout as the table in TopList; a change of order in one has to be made in the other
    // too.
    const int ranks[3][3] = {
        {hub.m_iUserLevelRank_Day, hub.m_iUserStarRank_Day, hub.m_iUserCoinRank_Day},
        {hub.m_iUserLevelRank_Week, hub.m_iUserStarRank_Week, hub.m_iUserCoinRank_Week},
        {hub.m_iUserLevelRank_AllTime, hub.m_iUserStarRank_AllTime, hub.m_iUserCoinRank_AllTime},
    };
    return ranks[At(period)][At(kind)];
}

void DestroyChildren(RectTransform* content) {
    if (!content) return;
    // Works on a copy of the child list, so destroying a child cannot disturb the loop.
    std::vector<GameObject*> children = content->gameObject()->children();
    for (GameObject* child : children) Destroy(child);
}

}  // namespace

// Takes the list by value, so sorting leaves the hub's own list in the order it had.
std::vector<PlayerBasicInfor> RankListController::SortedByKind(std::vector<PlayerBasicInfor> list, RankTabType kind) {
    auto key = [kind](const PlayerBasicInfor& p) {
        return kind == RankTabType::TOP_LEVEL ? p.iLevelActive : kind == RankTabType::TOP_STAR ? p.iStar : p.iCoin;
    };
    std::stable_sort(list.begin(), list.end(), [&](const PlayerBasicInfor& a, const PlayerBasicInfor& b) {
        return key(a) > key(b);
    });
    return list;
}

void RankListController::Start() {
    // The wifi events only tell of later changes, so the state at opening is read here. Without an
    // AdmobManager the popup counts as offline.
    AdmobManager* ads = AdmobManager::instance.get();
    if (ads && ads->havingWifiStatus) WifiEnable();
    else WifiDisable();
}

void RankListController::OnEnable() {
    wifiOn_ = AdmobManager::OnAction_EnableWifi += [this] { WifiEnable(); };
    wifiOff_ = AdmobManager::OnAction_DisableWifi += [this] { WifiDisable(); };
}

void RankListController::OnDisable() {
    // The handlers capture a bare this, so they have to be removed before the component can go
    // away.
    AdmobManager::OnAction_EnableWifi -= wifiOn_;
    AdmobManager::OnAction_DisableWifi -= wifiOff_;
}

void RankListController::WifiEnable() {
    FillOwnRanks(RankTabTime::TOP_DAY);
    // Runs again whenever the connection returns: the rows are rebuilt for the period that is
    // still chosen, because the tabs keep their values while offline.
    BuildTopLists();
    ResetView();
    SocialView::SetActive(objPanelActive, true);
    SocialView::SetActive(objPanelInactive, false);
}

void RankListController::WifiDisable() {
    SocialView::SetActive(objPanelActive, false);
    SocialView::SetActive(objPanelInactive, true);
}

void RankListController::BuildTopLists() {
    // Old rows go first, even if no hub is found, so that rows of the former period do not stay
    // under the new tab.
    for (auto& content : arrListContent) DestroyChildren(content.get());
    ClientGameController* hub = Hub();
    if (!hub) return;
    // Only the level list tells whether the period is held.
    if (!TopList(*hub, m_eCurTabTime, RankTabType::TOP_LEVEL)->empty()) {
        ShowPeriod(m_eCurTabTime);
        return;
    }
    SocialView::SetActive(objLazyLoading, true);
    ServerGameController* client = ServerGameController::Instance.get();
    if (!client) return;
    // An answer can arrive after the popup is gone. The wrapped handler tests this Ref first and
    // then does nothing.
    Ref<RankListController> self(this);
    auto call = [self](void (RankListController::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    switch (m_eCurTabTime) {
    case RankTabTime::TOP_DAY:
        client->SVF_GetTop10DayFromServer(call(&RankListController::SuccessLazyLoading_Day),
                                          call(&RankListController::FaileLazyLoading_Day));
        break;
    case RankTabTime::TOP_WEEK:
        client->SVF_GetTop10WeekFromServer(call(&RankListController::SuccessLazyLoading_Week),
                                           call(&RankListController::FaileLazyLoading_Week));
        break;
    case RankTabTime::TOP_ALLTIME:
        client->SVF_GetTopAllTimeFromServer(call(&RankListController::SuccessLazyLoading_AllTime),
                                            call(&RankListController::FaileLazyLoading_AllTime));
        break;
    }
}

// Adds rows without removing any, so it counts on BuildTopLists having emptied the contents
// before.
void RankListController::ShowPeriod(RankTabTime period) {
    SocialView::SetActive(objLazyLoading, false);
    ClientGameController* hub = Hub();
    if (!hub) return;
    // Indexed by kind, in the order level, star, coin, like arrListContent and arrprefUnit.
    std::vector<PlayerBasicInfor>* kept[3] = {&sortListUnit_Level, &sortListUnit_Star, &sortListUnit_Coin};
    for (RankTabType kind : {RankTabType::TOP_LEVEL, RankTabType::TOP_STAR, RankTabType::TOP_COIN}) {
        *kept[At(kind)] = SortedByKind(*TopList(*hub, period, kind), kind);
        RectTransform* content = arrListContent[At(kind)].get();
        GameObject* prefab = arrprefUnit[At(kind)].get();
        // The sorted copy is already stored at this point; a kind without a content or prefab just
        // gets no rows.
        if (!content || !prefab) continue;
        const std::vector<PlayerBasicInfor>& sorted = *kept[At(kind)];
        // Places follow the sorted order from 1: sorted[0] gets place 1, and players with equal
        // values still get different places.
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            GameObject* row = Instantiate(prefab, content->gameObject(), false);
            if (auto* unit = row ? row->GetComponent<UnitRankList>() : nullptr)
                unit->SetUnitInfor(sorted[i], static_cast<int>(i) + 1);
        }
    }
    FillOwnRanks(period);
}

void RankListController::SuccessLazyLoading_Day() {
    Log::Debug("---> Success Loading Day <---");
    ShowPeriod(RankTabTime::TOP_DAY);
}
void RankListController::SuccessLazyLoading_Week() {
    Log::Debug("---> Success Loading Week <---");
    ShowPeriod(RankTabTime::TOP_WEEK);
}
void RankListController::SuccessLazyLoading_AllTime() {
    Log::Debug("---> Success Loading AllTime <---");
    ShowPeriod(RankTabTime::TOP_ALLTIME);
}
void RankListController::FaileLazyLoading_Day() { Log::Debug("---> Faile Loading Day <---"); }
void RankListController::FaileLazyLoading_Week() { Log::Debug("---> Faile Loading Week <---"); }
void RankListController::FaileLazyLoading_AllTime() { Log::Debug("---> Faile Loading AllTime <---"); }

void RankListController::FillOwnRanks(RankTabTime period) {
    ClientGameController* hub = Hub();
    if (!hub || !hub->pMe) return;
    // All three own rows are filled although ApplyKind shows just one of them, so a change of kind
    // needs no refill.
    UnitRankList* own[3] = {UserUnit_TopLevel.get(), UserUnit_TopStar.get(), UserUnit_TopCoin.get()};
    for (RankTabType kind : {RankTabType::TOP_LEVEL, RankTabType::TOP_STAR, RankTabType::TOP_COIN})
        if (own[At(kind)]) own[At(kind)]->SetUnitInfor(*hub->pMe, OwnRank(*hub, period, kind));
}

void RankListController::ColourPeriodTabs() {
    if (ImgTabTimeFrame) ImgTabTimeFrame->sprite = arrSpriteTab[At(m_eCurTabTime)];
    for (std::size_t i = 0; i < 3; ++i) SocialView::ColourTab(arrObjListTabTime[i].get(), i == At(m_eCurTabTime));
}

void RankListController::ApplyKind() {
    if (ImgTabTypeFrame) ImgTabTypeFrame->sprite = arrSpriteTab[At(m_eCurTabType)];
    // The scroll view has to follow the visible list; otherwise dragging would move one of the
    // hidden contents.
    if (pScroll) pScroll->content = arrListContent[At(m_eCurTabType)];
    for (std::size_t i = 0; i < 3; ++i) {
        const bool current = i == At(m_eCurTabType);
        SocialView::ColourTab(arrObjListTabType[i].get(), current);
        if (arrListContent[i]) arrListContent[i]->gameObject()->SetActive(current);
    }
    UnitRankList* own[3] = {UserUnit_TopLevel.get(), UserUnit_TopStar.get(), UserUnit_TopCoin.get()};
    for (std::size_t i = 0; i < 3; ++i)
        if (own[i]) own[i]->gameObject()->SetActive(i == At(m_eCurTabType));
}

void RankListController::ResetView() {
    // Hides a loading indicator a fetch started just before, as the original screen does.
    SocialView::SetActive(objLazyLoading, false);
    ColourPeriodTabs();
    ApplyKind();
}

void RankListController::OnClickBtn_TabTime(int index) {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
    // A press on the tab already chosen makes its sound but neither rebuilds the rows nor starts
    // another fetch.
    if (index < 0 || index > 2 || index == static_cast<int>(m_eCurTabTime)) return;
    // Set before the calls below, since ColourPeriodTabs and BuildTopLists both read it.
    m_eCurTabTime = static_cast<RankTabTime>(index);
    ColourPeriodTabs();
    BuildTopLists();
    ApplyKind();
}

void RankListController::OnClickBtn_TabType(int index) {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
    if (index < 0 || index > 2 || index == static_cast<int>(m_eCurTabType)) return;
    m_eCurTabType = static_cast<RankTabType>(index);
    // No fetch or rebuild here: the rows of the other kinds of this period were made by ShowPeriod
    // along with the visible ones.
    ApplyKind();
}

void RankListController::OnClickBtn_Close_FriendsList() {
    if (AudioManager::instance) AudioManager::instance->ButtonCloseAudio();
    SocialView::SlideAwayAndDeactivate(this);
}
