// One day cell of the daily reward calendar: its prize, the claimed mark and the collect button.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

struct Sprite;
class Text;

enum class DailyRewardStatus { COLLECTED = 0, AVAILABLE = 1, NOT_AVAILABLE = 2 };

class DailyRewardUI : public Component {
public:
    std::shared_ptr<Sprite> spriteEnable, spriteDisable;
    Ref<Text> txtReward;
    Ref<GameObject> objClaimed;
    Ref<GameObject> BtnCollect;
    int day = 1;
    int reward = 0;
    DailyRewardStatus m_pStatus = DailyRewardStatus::NOT_AVAILABLE;

    void Refresh();
};
