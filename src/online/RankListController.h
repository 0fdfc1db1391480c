// The map's ranking popup ("RankList(Clone)"): the game server's top-10 lists of a period (day,
// week, all time) in three kinds (level, stars, coins), with the player's own place in each.
// A period is fetched only while the hub holds no level list for it.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "online/PlayerBasicInfor.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class Image;
class RectTransform;
class ScrollRect;
struct Sprite;
class UnitRankList;

enum class RankTabTime { TOP_DAY = 0, TOP_WEEK = 1, TOP_ALLTIME = 2 };
enum class RankTabType { TOP_LEVEL = 0, TOP_STAR = 1, TOP_COIN = 2 };

class RankListController : public Component {
public:
    static constexpr const char* kCloneName = "RankList(Clone)";

    std::array<Ref<GameObject>, 3> arrObjListTabTime;
    std::array<Ref<GameObject>, 3> arrObjListTabType;
    std::array<Ref<GameObject>, 3> arrprefUnit;
    std::array<std::shared_ptr<Sprite>, 3> arrSpriteTab;
    Ref<Image> ImgTabTimeFrame, ImgTabTypeFrame;
    std::array<Ref<RectTransform>, 3> arrListContent;
    Ref<ScrollRect> pScroll;
    Ref<UnitRankList> UserUnit_TopLevel, UserUnit_TopStar, UserUnit_TopCoin;
    Ref<GameObject> objLazyLoading;
    Ref<GameObject> objPanelActive, objPanelInactive;

    RankTabTime eCurTabTime() const { return m_eCurTabTime; }
    RankTabType eCurTabType() const { return m_eCurTabType; }

    void WifiEnable();
    void WifiDisable();
    void OnClickBtn_TabTime(int index);
    void OnClickBtn_TabType(int index);
    void OnClickBtn_Close_FriendsList();

    void SuccessLazyLoading_Day();
    void SuccessLazyLoading_Week();
    void SuccessLazyLoading_AllTime();
    void FaileLazyLoading_Day();
    void FaileLazyLoading_Week();
    void FaileLazyLoading_AllTime();

    // A list sorted by the kind's key, highest first; equal keys keep the server's order.
    static std::vector<PlayerBasicInfor> SortedByKind(std::vector<PlayerBasicInfor> list, RankTabType kind);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildTopLists();
    void ShowPeriod(RankTabTime period);
    void FillOwnRanks(RankTabTime period);
    void ResetView();
    void ApplyKind();
    void ColourPeriodTabs();

    RankTabTime m_eCurTabTime = RankTabTime::TOP_DAY;
    RankTabType m_eCurTabType = RankTabType::TOP_LEVEL;
    std::vector<PlayerBasicInfor> sortListUnit_Level, sortListUnit_Star, sortListUnit_Coin;
    EventToken wifiOn_ = 0, wifiOff_ = 0;
};
