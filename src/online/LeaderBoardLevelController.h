// The level popup's leaderboard: the player's best score on the level among the friends' scores
// (or the random active players' when there are no friends), as a horizontal strip that scrolls
// to the player when they are beyond the third place. Offline it shows the player alone.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class LeaderboardObjCtr;
class RectTransform;
class ScrollRect;

class LeaderBoardLevelController : public Component {
public:
    Ref<GameObject> prefUnitLeaderBoard;
    Ref<RectTransform> pObjParrentLB;
    Ref<ScrollRect> m_pScroll;

    void WifiEnable();
    void WifiDisable();
    void ShowInTabControl(LeaderboardObjCtr* row);
    void CenterToItem(LeaderboardObjCtr* row);

    int curLevel() const { return m_iCurLevel; }
    // The rows in their places, first place first.
    const std::vector<Ref<LeaderboardObjCtr>>& rows() const { return listUnitLB; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Clear();
    LeaderboardObjCtr* AddRow();
    LeaderboardObjCtr* AddPlayerRow();
    Routine ScrollTo(float p);

    int m_iCurLevel = 0;
    std::vector<Ref<LeaderboardObjCtr>> listUnitLB;
    EventToken wifiOn_ = 0, wifiOff_ = 0;
};
