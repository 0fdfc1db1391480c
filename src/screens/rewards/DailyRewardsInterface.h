// The daily reward popup: one cell per day of the calendar, the countdown to the next day, the
// claim and its payment (coins; on the last day also two different boosters), and the developer
// test panel (only with the setting developer_panel).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "data/GameData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

struct Sprite;
class Text;

class DailyRewardsInterface : public Component {
public:
    std::vector<Ref<GameObject>> arrObjDay;
    Ref<Text> txtTimeDue;
    std::array<std::shared_ptr<Sprite>, 2> arrSpriteBtnCollect;  // 0 pressable, 1 not
    Ref<GameObject> objTestPanel;

    void OnClaimClick();
    void OnCloseRewardsClick() {}
    void OnPrizeAlreadyClaimed(int day) {}
    void OnResetClick();
    void Add24h();
    void Add3h();
    void ButtonClickAudio();
    void InitParam();
    void UpdateUI();
    void OnClaimPrize(int day);
    void add_ItemRewardToSave(RewardType eType, int iNum);

    // "Return in hh:mm:ss to claim your reward".
    static std::string CountdownText(long long seconds);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    EventToken claimToken_ = 0, alreadyToken_ = 0;
    long long shownSeconds_ = -1;  // the countdown's text changes once a second
};
